// The combat event screens through the real root (14 March 2025: In The Dark, Sign Of Evil and The Last
// Stand run, At Dooms Gate starts the next day), and the older event widgets on small fixtures.
#include "tests/arsenal/ui/RootFixture.h"

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/foundation/Price.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/missions/activities/CombatEventsManager.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/AllEventsScreen.h"
#include "game/missions/ui/CombatEventCoverUI.h"
#include "game/missions/ui/EventRewardPopup.h"
#include "game/missions/ui/EventScreen.h"
#include "game/missions/ui/EventScreenOld.h"
#include "game/missions/ui/EventTierToggle.h"
#include "game/missions/ui/EventWeaponCard.h"
#include "game/missions/ui/EventWeaponsList.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"

namespace Grimward::Testing {
namespace {

// Drives the screens through taps and stepped time, then reads the widgets back. 14 March 2025 is
// day 73 of the year and 73 mod 3 = 1, the same remainder as 1 January, so the same three events
// are running.
class EventScreensTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        // Progress is raised in two places, the campaign and the profile. The campaign's total
        // follows from levelIndex, hence the loop up to 6 instead of an assignment. The menu
        // buttons are refreshed last so that they are drawn from the finished state.
        MainDailyActivity& campaign = *GameState::Activities->campaign;
        while (campaign.totalCompletedLevels() < 6) ++campaign.levelIndex;
        GameState::profile->SetProgress(6);
        MainMenuButton::updateAllButtons().Invoke();
    }
    static AllEventsScreen& All() { return *dynamic_cast<AllEventsScreen*>(UI::AllEvents.get()); }
    static EventScreen& Screen() { return *UI::Event; }
    static std::shared_ptr<CombatEvent> Event(SEID id) { return GameState::CombatEvents->GetEvent(id); }
    // The weapons every tier of every event asks for, at the given stars.
    static void OwnTierWeapons(int stars) {
        // The star count goes only to the three exact models; the SMG and the shotgun are needed
        // by class, and one star is enough. With 2 stars the top open tier is 1, with 3 it is 2.
        for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01})
            WeaponManager::AddWeapon(type, stars);
        WeaponManager::AddWeapon(ItemType::w_smg01, 1);
        WeaponManager::AddWeapon(ItemType::w_shotgun02, 1);
    }
    void Open(SEID id) {
        // The change of screen takes time, so 0.6 s are stepped before the screen is checked as
        // current. A failed ASSERT here ends this helper, not the test that called it.
        Screen().Show(Event(id));
        StepSeconds(0.6);
        ASSERT_TRUE(Screen().isCurrent());
    }
};

TEST_F(EventScreensTest, MenuCoversEventScreenAndBack) {
    Tap(*UI::MainMenu->buttons[4]);
    StepSeconds(0.6);
    ASSERT_TRUE(All().isCurrent());
    const auto& covers = All().covers();
    // ASSERT, because the loop below indexes names by the cover count and a fifth cover would read
    // past the array.
    ASSERT_EQ(covers.size(), 4u);
    const char* names[] = {"IN THE DARK", "SIGN OF EVIL", "THE LAST STAND", "AT DOOMS GATE"};
    for (size_t i = 0; i < covers.size(); ++i) {
        EXPECT_EQ(covers[i]->eventName->text, names[i]);
        EXPECT_EQ(covers[i]->active->activeSelf(), i < 3) << i;
        EXPECT_EQ(covers[i]->upcoming->activeSelf(), i == 3) << i;
    }
    // Windows run from UTC midnight: at noon 36 hours are left of In The Dark, and At Dooms Gate is 12 h
    // away.
    EXPECT_EQ(covers[0]->timerLabel->text, "<color=white>TIME LEFT</color>");
    EXPECT_EQ(covers[0]->timer->text, "1d 12h");
    EXPECT_EQ(covers[3]->timerLabel->text, "STARTS IN");
    EXPECT_EQ(covers[3]->timer->text, "12h 0min");
    Shot("events_all");

    // An upcoming cover shows every tier's reward over the list, with its cover in the active look.
    Tap(*covers[3]);
    EventRewardPopup& popup = *All().eventReward;
    ASSERT_TRUE(popup.gameObject()->activeSelf());
    // The list's content is hidden while the popup is up, and Close has to bring it back, or the
    // screen would stay empty.
    EXPECT_FALSE(All().mainContent->gameObject()->activeSelf());
    EXPECT_EQ(popup.eventName->text, "AT DOOMS GATE");
    ASSERT_TRUE(popup.cover);
    EXPECT_TRUE(popup.cover->active->activeSelf());
    EXPECT_FALSE(popup.cover->timer->gameObject()->activeSelf());
    Shot("events_reward_popup");
    popup.Close();
    EXPECT_TRUE(All().mainContent->gameObject()->activeSelf());

    Tap(*covers[0]);
    StepSeconds(0.6);
    ASSERT_TRUE(Screen().isCurrent());
    // Compares pointers: the screen works on the manager's own event, so a tier completed through
    // one is seen through the other.
    EXPECT_EQ(Screen().combatEvent(), Event(SEID::InTheDark));
    EXPECT_EQ(Screen().eventTitle->text, "IN THE DARK");
    ASSERT_NE(Screen().scene(), nullptr);
    Shot("events_event_screen");
    Screen().Back();
    StepSeconds(0.6);
    ASSERT_TRUE(All().isCurrent());
    EXPECT_EQ(All().covers().size(), 4u); // rebuilt, not added to
}

TEST_F(EventScreensTest, CoverHidesOnceTheWindowIsOver) {
    Tap(*UI::MainMenu->buttons[4]);
    StepSeconds(0.6);
    ASSERT_TRUE(All().isCurrent());
    CombatEventCoverUI& dark = *All().covers()[0];
    // 36 hours are left at noon, so 37 go one hour past the end. Time is stepped afterwards to let
    // the cover react to the new clock.
    Clock::Advance(TimeSpan::FromHours(37));
    StepSeconds(1.1);
    EXPECT_FALSE(dark.gameObject()->activeSelf());
}

TEST_F(EventScreensTest, TierOnOpening) {
    struct Case {
        int stars; // 0: no weapons
        int savedTier;
        int expected;
    };
    // Without weapons the screen opens on tier 0. Otherwise it picks the highest tier the weapons
    // open: 2 stars give tier 1, 3 stars tier 2. The last row has the same weapons as the one
    // before, so only the saved choice can explain tier 0.
    const Case cases[] = {{0, -1, 0}, {2, -1, 1}, {3, -1, 2}, {3, 0, 0}};
    for (const auto& c : cases) {
        // The rows share one fixture; without the clearing, weapons from an earlier row would
        // count in the next.
        WeaponManager::ALL.clear();
        if (c.stars > 0) OwnTierWeapons(c.stars);
        Open(SEID::SignOfEvil);
        if (c.savedTier >= 0) {
            Screen().tierToggles[size_t(c.savedTier)]->SetIsOn(true);
            // Away to the armory and back: the tier is kept in the settings.
            dynamic_cast<ArmoryScreen*>(UI::Armory.get())->Show();
            StepSeconds(0.6);
            Screen().Back();
            StepSeconds(0.6);
            ASSERT_TRUE(Screen().isCurrent());
        }
        EXPECT_EQ(Screen().currentTier(), c.expected) << c.stars << " " << c.savedTier;
        EXPECT_TRUE(Screen().tierToggles[size_t(c.expected)]->isOn());
        Screen().Back();
        StepSeconds(0.6);
    }
}

TEST_F(EventScreensTest, StartResetAndRequirementCards) {
    Open(SEID::InTheDark);
    // Three exact-model cards, the class requirements only named.
    for (const auto& card : Screen().card) ASSERT_TRUE(card->gameObject()->activeSelf());
    EXPECT_EQ(Screen().card[0]->image->sprite, SpriteManager::GetSprite(ItemType::w_assault01));
    EXPECT_EQ(Screen().classRequirements->text, "Also needed: any SMG, any Shotgun");
    EXPECT_FALSE(Screen().requirementsMet->activeSelf());
    Tap(*Screen().startButton);
    EXPECT_EQ(UI::ShortMessage->label->text, EventScreen::kNoWeaponsMessage);
    EXPECT_TRUE(Screen().isCurrent());

    OwnTierWeapons(1);
    // The weapons were added without going through the screen, so it has to be told to redraw. The
    // same holds for the completed flag set below.
    Screen().UpdateVisuals();
    EXPECT_TRUE(Screen().requirementsMet->activeSelf());
    // A completed tier offers the paid reset instead of the start.
    Event(SEID::InTheDark)->tiers[0]->completed = true;
    Screen().UpdateVisuals();
    EXPECT_FALSE(Screen().startButton->gameObject()->activeSelf());
    EXPECT_TRUE(Screen().resetButton->gameObject()->activeSelf());
    EXPECT_TRUE(Screen().crystals->gameObject()->activeSelf());
    Shot("events_event_completed");
    Tap(*Screen().resetButton);
    EXPECT_TRUE(UI::DialogBox->gameObject()->activeSelf()); // not enough crystals
    EXPECT_TRUE(Event(SEID::InTheDark)->tiers[0]->completed);
    UI::DialogBox->Close();
    // The reset costs 800, so 900 - 800 leaves the 100 checked below.
    Inventory().Add(ItemType::crystals, 900);
    Tap(*Screen().resetButton);
    EXPECT_EQ(UI::ShortMessage->label->text, EventScreen::kResetMessage);
    EXPECT_FALSE(Event(SEID::InTheDark)->tiers[0]->completed);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 100);
    // No UpdateVisuals call comes before this: the reset itself has to bring the start button
    // back.
    EXPECT_TRUE(Screen().startButton->gameObject()->activeSelf());

    // Met requirements open the tier's run; its carried weapons are then protected.
    Tap(*Screen().startButton);
    StepSeconds(0.6);
    EXPECT_TRUE(UI::TheHive->isCurrent());
    auto grid = Event(SEID::InTheDark)->tiers[0]->grid();
    ASSERT_TRUE(grid);
    // Only the first of the five slots is filled. Empty slots must not show up in GetGridWeapons,
    // so the result has one entry and not five.
    grid->combatManager->SetWeapons({WeaponManager::ALL[0], nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(GameState::Activities->GetGridWeapons(),
              (std::vector<std::shared_ptr<Weapon>>{WeaponManager::ALL[0]}));
}

TEST_F(EventScreensTest, ToggleHandlersSubscribeOnce) {
    Open(SEID::InTheDark);
    // Counted after the first opening. If each opening subscribed again, the count would grow and
    // one change of a toggle would run its handler several times.
    const size_t handlers = Screen().tierToggles[1]->onValueChanged.Count();
    Screen().Back();
    StepSeconds(0.6);
    Open(SEID::TheLastStand);
    EXPECT_EQ(Screen().tierToggles[1]->onValueChanged.Count(), handlers);
    // The tier can be selected although this test has added no weapons; unmet requirements hold
    // back the start, not the selection.
    Screen().tierToggles[2]->SetIsOn(true);
    EXPECT_EQ(Screen().currentTier(), 2);
}

// The older widgets, each on a fixture of its own parts.
TEST_F(EventScreensTest, EventWeaponsListOrderAndCardTaps) {
    // The three weapons cover the cases for a 2-star requirement: low has 1 star, locked has 3 but
    // is locked, good has 3 and qualifies. The cards in content keep this order of creation.
    auto low = WeaponManager::AddWeapon(ItemType::w_pistol01, 1);
    auto locked = WeaponManager::AddWeapon(ItemType::w_sniper01, 3);
    locked->Lock();
    auto good = WeaponManager::AddWeapon(ItemType::w_assault01, 3);
    GameObject* root = GameObject::Create("List");
    auto* list = root->AddComponent<EventWeaponsList>();
    // Set before Init, which builds one card per owned weapon through it. Only bg is filled in, as
    // the one part whose colour is read below.
    list->cardFactory = [](Transform* parent) {
        GameObject* go = GameObject::Create("Card", parent);
        auto* card = go->AddComponent<EventWeaponCard>();
        card->bg = go->AddComponent<Image>();
        return card;
    };
    list->Init();
    ASSERT_EQ(list->content.size(), 3u);
    list->UpdateList({}, 2);
    std::vector<std::shared_ptr<Weapon>> order;
    // The order on screen is the order of the children, so it is read from the transform. content
    // still has low at 0, locked at 1 and good at 2, and the indices below rely on that.
    for (int i = 0; i < root->transform()->childCount(); ++i)
        order.push_back(
            root->transform()->GetChild(i)->gameObject()->GetComponent<EventWeaponCard>()->weapon());
    EXPECT_EQ(order, (std::vector<std::shared_ptr<Weapon>>{good, low, locked}));
    EXPECT_TRUE(list->content[2]->requirementsMet());
    EXPECT_FALSE(list->content[1]->requirementsMet());
    EXPECT_EQ(list->content[0]->bg->color, list->content[0]->bgDisabledColor);

    // Below its stars: the rarity dialog; locked or qualifying: the weapon page.
    list->content[0]->OnTap();
    EXPECT_TRUE(UI::DialogBox->gameObject()->activeSelf());
    EXPECT_EQ(UI::DialogBox->headerLabel->text, "RARITY REQUIREMENT");
    EXPECT_NE(UI::DialogBox->messageLabel->text.find("promote it to 2-Stars Rarity."), std::string::npos);
    UI::DialogBox->Close();
    // The locked weapon fails the requirement too, yet its tap opens the page instead of the
    // dialog, so the tap cannot go by requirementsMet alone.
    list->content[1]->OnTap();
    StepSeconds(0.6);
    EXPECT_TRUE(UI::WeaponUpgrade->isCurrent());
    list->Dispose();
    EXPECT_TRUE(list->content.empty());
}

TEST_F(EventScreensTest, EventTierToggleLooks) {
    struct Case {
        bool useSecond, firstCompleted, replayable, on;
        bool interactable, lock, check;
    };
    // In the second row the level before it is not completed, so the toggle is locked. In the
    // third that level is done and the lock goes. In the fourth the level itself is completed and
    // cannot be replayed: it shows the check and is not interactable, but has no lock.
    const Case cases[] = {
        {false, false, true, false, true, false, false}, // open
        {true, false, true, false, false, true, false},  // behind an open level
        {true, true, true, true, true, false, false},    // previous done, selected
        {false, true, false, false, false, false, true}, // completed, not replayable
    };
    for (const auto& c : cases) {
        auto first = std::make_shared<Level>(
            JSONNode::Parse(c.firstCompleted ? R"({"uid":"EvT1","completed":true})" : R"({"uid":"EvT1"})"));
        first->replayable = c.replayable;
        auto second = std::make_shared<Level>(JSONNode::Parse(R"({"uid":"EvT2"})"));
        second->prevLevel = first;
        GameObject* go = GameObject::Create("Tier");
        auto* tier = go->AddComponent<EventTierToggle>();
        tier->toggle = go->AddComponent<Toggle>();
        tier->lockIcon = GameObject::Create("Lock", go->transform());
        tier->checkIcon = GameObject::Create("Check", go->transform());
        tier->selectedIcon = GameObject::Create("Selected", go->transform());
        tier->levelName = GameObject::Create("Name", go->transform())->AddComponent<Text>();
        tier->selectedColor = Color(1, 0.8f, 0, 1);
        tier->lockedColor = Color(0.5f, 0.5f, 0.5f, 1);
        // A static shared by all toggles. It is cleared so that the check below sees only what
        // this row's toggle has set, not one from an earlier row.
        EventTierToggle::lastAvailable = nullptr;
        tier->Init(c.useSecond ? second : first, nullptr);
        tier->SetIsOn(c.on);
        EXPECT_EQ(tier->toggle->interactable(), c.interactable);
        EXPECT_EQ(tier->lockIcon->activeSelf(), c.lock);
        EXPECT_EQ(tier->checkIcon->activeSelf(), c.check);
        EXPECT_EQ(EventTierToggle::lastAvailable.get() == tier, c.interactable);
        // Selection wins over the lock, and the lock over white. The completed row is therefore
        // white: it has a check but is neither selected nor locked.
        const Color expected = c.on ? tier->selectedColor : (c.lock ? tier->lockedColor : Color(1, 1, 1, 1));
        EXPECT_EQ(tier->levelName->color, expected);
        Object::Destroy(go);
    }
}

// The older event screen on a fixture of its own: a two-level collection, its tier rows and status line.
TEST_F(EventScreensTest, OlderEventScreenTiersStatusAndSimulation) {
    auto collection = std::make_shared<LevelCollection>("Old Event");
    for (const char* uid : {"OldT1", "OldT2"}) {
        auto level = std::make_shared<Level>(
            JSONNode::Parse(std::string(R"({"uid":")") + uid + R"(","name":"Tier"})"));
        level->requiredEnergy = std::make_shared<Price>(ItemType::yellowEnergy, 1);
        // No weapons are asked for, so the status line can read Requirements Met without any being
        // added; energy is the one thing lacking.
        level->requiredWeaponsCount = 0;
        // Linked before AddLevel, while back() is still the previous level; afterwards it would be
        // the level itself.
        if (!collection->levels.empty()) level->prevLevel = collection->levels.back();
        collection->AddLevel(level);
    }
    GameObject* go = GameObject::Create("EventScreenOld", UI::Main->transform()->parent());
    go->AddComponent<RectTransform>();
    auto* screen = go->AddComponent<EventScreenOld>();
    auto makeToggle = [](Transform* parent) {
        GameObject* row = GameObject::Create("Tier", parent);
        auto* tier = row->AddComponent<EventTierToggle>();
        tier->toggle = row->AddComponent<Toggle>();
        tier->levelStatusLabel = GameObject::Create("Status", row->transform())->AddComponent<Text>();
        return tier;
    };
    screen->tierToggle = makeToggle(go->transform());
    screen->toggleFactory = makeToggle;
    screen->requirements = GameObject::Create("Requirements", go->transform())->AddComponent<Text>();
    screen->startButtonLabel = GameObject::Create("StartLabel", go->transform())->AddComponent<Text>();
    go->SetActive(false);
    // A toggle left here by an earlier test could otherwise be taken for the available tier of
    // this screen.
    EventTierToggle::lastAvailable = nullptr;
    screen->Show(collection);
    StepSeconds(0.6);
    ASSERT_TRUE(screen->isCurrent());
    // One toggle per level; the template row is not among them and stays hidden.
    ASSERT_EQ(screen->toggles().size(), 2u);
    EXPECT_FALSE(screen->tierToggle->gameObject()->activeSelf());
    // The first tier is the one drawn as available; the second waits behind it.
    EXPECT_EQ(screen->currentLevel(), collection->levels[0]);
    EXPECT_TRUE(screen->toggles()[0]->isOn());
    EXPECT_FALSE(screen->toggles()[1]->toggle->interactable());
    EXPECT_EQ(screen->requirements->text, "Requirements Met");
    EXPECT_EQ(screen->startButtonLabel->text, "BATTLE");

    // Without energy the start and the simulation ask for it; with it the retired simulation only logs.
    screen->OnTap();
    EXPECT_TRUE(UI::PurchaseEnergy->gameObject()->activeSelf());
    // Hidden by hand, so that the check after the simulation can only see a popup the simulation
    // opened.
    UI::PurchaseEnergy->gameObject()->SetActive(false);
    Inventory().Add(ItemType::yellowEnergy, 5);
    Inventory().Add(ItemType::tickets, 1);
    screen->StartLevelSimulation();
    EXPECT_TRUE(log().Contains("Battle simmulation is deprecated"));
    EXPECT_FALSE(UI::PurchaseEnergy->gameObject()->activeSelf());
    EXPECT_FALSE(UI::ItemsPopup->gameObject()->activeSelf());
    EXPECT_FALSE(UI::DialogBox->gameObject()->activeSelf());
    // A level costs 1 energy, so an unchanged 5 shows that nothing was spent.
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), 5);
    screen->Back();
    StepSeconds(0.6);
    EXPECT_TRUE(screen->toggles().empty());
}

} // namespace
} // namespace Grimward::Testing
