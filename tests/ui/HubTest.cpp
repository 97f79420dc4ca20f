// End to end: the real root boots headless into the hub; taps go through the event system.
#include "tests/support/RootStatics.h"
#include "tests/support/Tap.h"
#include "tests/ui/ShellFixture.h"

#include "game/app/Scenes.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/foundation/Item.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Price.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/MailPopup.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/story/StoryManager.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/Notification.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/ui/UIText.h"
#include "game/ui/ZVCanvasScaler.h"

#include "engine/core/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Grimward {
namespace {

// Runs against a fully booted root. SetUp builds everything from an empty state and TearDown takes
// it down again, so a test may change campaign progress, inventory or statics freely. Time moves
// only when a test steps it, so every wait is written out as StepSeconds or StepFrames.
class HubTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Forgets the root's statics before the boot, so nothing an earlier test in the same
        // process left there reaches this one.
        ShellTest_Reset();
        // The folder is switched before the prefs are reloaded and before the boot. If this or the
        // boot fails, gtest skips the test body but still runs TearDown, which therefore has to
        // cope with a half-finished set-up.
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        ASSERT_TRUE(BootToHub(120));
        StepSeconds(0.5); // the bottom menu has slid in
    }

    void TearDown() override {
        // The scene goes first and the statics are forgotten after it: components that unsubscribe
        // while being destroyed still need the events they joined.
        EngineTest::TearDown();
        // This static outlives the test, so it is put back whatever the test or the boot left in
        // it.
        StoryManager::playOpening = true;
        ShellTest_Reset();
        PlayerPrefs::Reload();
        // The root freed its managers with the scene, while the static events they leave still live.
        EXPECT_EQ(GameState::profile, nullptr);
        EXPECT_EQ(GameState::Activities, nullptr);
    }

    static void ShellTest_Reset() { ForgetRootStatics(); }

    // These accessors dereference without a null check, so they are valid only after a successful
    // boot. They look the pointer up on every call, which matters to a test that boots a second
    // time: a reference kept from the first boot would not follow.
    static MainScreen& Hub() { return *UI::Main; }
    static MainMenu& Menu() { return *UI::MainMenu; }
    static MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }
    static ItemManager& Inventory() { return *GameState::profile->inventory; }

    // The popup must be active as well as carry the text, because a hidden popup can still hold an
    // old message. The pointer checks come first, so a popup or label that is not there reads as
    // false instead of crashing.
    static bool ToastShows(const std::string& text) {
        return UI::ShortMessage && UI::ShortMessage->gameObject()->activeSelf() && UI::ShortMessage->label &&
               UI::ShortMessage->label->text == text;
    }
};

TEST_F(HubTest, BootsIntoTheHubWithTheBottomMenu) {
    EXPECT_TRUE(Menu().gameObject()->activeSelf());
    ASSERT_EQ(Menu().buttons.size(), 7u);
    EXPECT_EQ(MainMenuButton::activeButton.get(), Menu().buttons[2].get()); // HUB
    EXPECT_EQ(Hub().levelLabel->text, "LEVEL <color=white>1</color>");
    // Only the leading 1 is fixed; the total is taken from the campaign, so changing the length of
    // the act does not break the test.
    EXPECT_EQ(Hub().campaignLevel->text, "1/" + std::to_string(Campaign().currentActLevelsCount()));
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(HubTest, TapsThroughTheBottomMenu) {
    // Every entry: the hub's own cannot be tapped again; entries without a screen or below their
    // campaign level stay locked; the armory opens and the hub's entry brings the hub back.
    for (auto& button : Menu().buttons) {
        // Read before the tap: an entry that opens its screen becomes the active one and stops
        // being interactable, so asking afterwards would give false for exactly the entries that
        // work.
        const bool opens = button->screen && button->IsInteractable();
        Tap(*button);
        StepSeconds(0.5);
        if (opens && button->screen.get() != UI::Main.get()) {
            EXPECT_EQ(ScreenBase::currentScreen(), button->screen.get()) << button->label->text;
            EXPECT_EQ(button->IsInteractable(), false) << button->label->text;
            // Going back through the hub's entry makes every round start from the same place, and
            // shows that the entry just left can be tapped again.
            Tap(*Menu().buttons[2]);
            StepSeconds(0.5);
            EXPECT_EQ(ScreenBase::currentScreen(), UI::Main.get()) << button->label->text;
            EXPECT_TRUE(button->IsInteractable()) << button->label->text;
            continue;
        }
        EXPECT_EQ(ScreenBase::currentScreen(), UI::Main.get()) << button->label->text;
        EXPECT_EQ(button->IsInteractable(), false) << button->label->text;
    }
    EXPECT_EQ(MainMenuButton::activeButton.get(), Menu().buttons[2].get());
    EXPECT_EQ(Menu().buttons[2]->label->color, Menu().buttons[2]->pressedColor);
    // The store exists and is open from the start.
    EXPECT_EQ(Menu().buttons[0]->label->color, Menu().buttons[0]->defaultColor);

    // Leaving the main screens slides the bar away; Back brings the hub and the bar again.
    UI::FindItem->Show(ItemType::credits);
    // The bar is deactivated only once it has slid out, so the slide needs its time before
    // activeSelf is read.
    StepSeconds(0.6);
    EXPECT_EQ(ScreenBase::currentScreen(), UI::FindItem.get());
    EXPECT_FALSE(Menu().gameObject()->activeSelf());
    EXPECT_TRUE(UI::FindItem->nothingFound->activeSelf());
    UI::FindItem->Back();
    StepSeconds(0.6);
    EXPECT_EQ(ScreenBase::currentScreen(), UI::Main.get());
    EXPECT_TRUE(Menu().gameObject()->activeSelf());
    EXPECT_TRUE(Hub().interfaceShown());
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(HubTest, LockedFeaturesAnswerBeforeAct2) {
    EXPECT_TRUE(Hub().mergeLockedIcon->activeSelf());
    EXPECT_TRUE(Hub().mapLockedIcon->activeSelf());
    for (Button* button : {Hub().mergeButton.get(), Hub().summonButton.get(), Hub().mapButton.get()}) {
        // Hidden before each tap, otherwise the message raised by the previous button would
        // satisfy the check for this one.
        UI::ShortMessage->gameObject()->SetActive(false);
        Tap(*button);
        EXPECT_TRUE(ToastShows(MainScreen::kLockedMessage));
        // The toast is expected at once, but a screen change could come later, so time passes
        // before checking that the hub is still current.
        StepSeconds(0.5);
        EXPECT_EQ(ScreenBase::currentScreen(), UI::Main.get());
    }
    EXPECT_FALSE(Hub().summonNotification->notification->activeSelf());

    Campaign().actIndex = 2; // act 1 done
    // The act index is written straight into the activity, so the hub has to redraw before its
    // lock icons are read.
    Hub().UpdateVisuals();
    EXPECT_FALSE(Hub().mergeLockedIcon->activeSelf());
    EXPECT_FALSE(Hub().summonLockedIcon->activeSelf());
    // Unlocked: the workshop, the shipments and the map all open.
    EXPECT_TRUE(Hub().mergeButton->IsInteractable());
    EXPECT_TRUE(Hub().summonButton->IsInteractable());
    EXPECT_TRUE(Hub().mapButton->IsInteractable());
}

TEST_F(HubTest, FiguresFollowTheInventory) {
    InventoryItemUI* credits = nullptr;
    // Finds the counter by its item type, not by its place in the hierarchy. There is no break, so
    // with several credits counters the last one found is used.
    for (auto* counter : Hub().gameObject()->GetComponentsInChildren<InventoryItemUI>())
        if (counter->type == ItemType::credits) credits = counter;
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->amount->text, "0");
    Inventory().Add(ItemType::credits, 1000);
    // The counter runs up to its new amount over three quarters of a second; a full second lets it
    // finish.
    StepSeconds(1);
    EXPECT_EQ(credits->amount->text, "1,000");

    // Half a level is added so that no level-up resets the bar. The expected value repeats the
    // integer division: if a level took 101 XP, 50 would be added and the slider would stand at
    // 50/101, not at one half.
    const int next = GameState::profile->nextLevelXP();
    Inventory().Add(ItemType::xp, next / 2);
    EXPECT_NEAR(Hub().xpSlider->value(), float(next / 2) / float(next), 1e-4);
}

TEST_F(HubTest, FailedChargesOpenTheirDialog) {
    DialogBoxPopup& dialog = *UI::DialogBox;
    // The profile starts with no credits, so the charge must be refused. Credits get a dialog that
    // offers to buy more; other currencies share a general one that names what is missing.
    EXPECT_FALSE(Price(ItemType::credits, 500).Charge());
    EXPECT_TRUE(dialog.gameObject()->activeSelf());
    EXPECT_EQ(dialog.headerLabel->text, "INSUFFICIENT CREDITS");
    EXPECT_EQ(dialog.buttonOkLabel->text, "BUY CREDITS");
    // The left button only dismisses the dialog. The right one leads on to the store, as
    // BarMarksTheScreenReachedFromOutsideIt uses it.
    dialog.OnLeftButtonTap();
    EXPECT_FALSE(dialog.gameObject()->activeSelf());

    EXPECT_FALSE(Price(ItemType::metal, 5).Charge());
    EXPECT_EQ(dialog.headerLabel->text, "INSUFFICIENT CURRENCY");
    EXPECT_EQ(dialog.messageLabel->text, "You lack the necessary currency (Metal) to purchase this item.\n");
    dialog.Close();

    EXPECT_FALSE(Price(ItemType::argent1, 5).Charge());
    EXPECT_EQ(dialog.messageLabel->text, "You lack the necessary currency (Argent) to purchase this item.\n")
        << "the name a player reads, not the item's key";
    dialog.Close();

    // A shortage of XP is refused without a dialog. The dialog was closed just above, so finding
    // it active here would mean this charge opened it.
    EXPECT_FALSE(Price(ItemType::xp, 5).Charge());
    EXPECT_FALSE(dialog.gameObject()->activeSelf());
}

TEST_F(HubTest, IdleIncomeCapsAtTwelveHours) {
    // Twelve hours are 720 minutes; 800 is past the cap, so the timer reads MAX instead of a time.
    Clock::Advance(TimeSpan::FromMinutes(800));
    Hub().ShowIdleRewardPopup();
    EXPECT_FALSE(Hub().interfaceShown());
    EXPECT_EQ(Hub().idleTimer->text, "IDLE TIME <color=lime>MAX</color>");
    // Taken before collecting, to compare with what lands in the inventory. The amounts can be
    // equal only because the profile starts with zero credits.
    const ItemsCollection reward = GameState::Activities->idle->GetIdleReward();
    Hub().CollectRewardAndClose();
    EXPECT_TRUE(Hub().interfaceShown());
    EXPECT_EQ(Inventory().AmountOf(ItemType::credits), reward.AmountOf(ItemType::credits));
    // 3725 seconds are 3600 + 120 + 5, so one hour, two minutes and five seconds, each part padded
    // to two digits.
    EXPECT_EQ(MainScreen::IdleTimeText(TimeSpan::FromSeconds(3725), false),
              "IDLE TIME <color=lime>01:02:05</color>");
}

// Each per-minute rate is read under its own tile: centred on it, not on a column of its own.
TEST_F(HubTest, IdleRatesStandUnderTheirTiles) {
    Clock::Advance(TimeSpan::FromMinutes(30));
    Hub().ShowIdleRewardPopup();
    // The popup gets frames to fill its list, then a forced layout pass, so that the corners read
    // below are final positions.
    StepFrames(2);
    Canvas::ForceUpdateCanvases();
    std::vector<const ItemUI*> tiles;
    for (const auto& tile : Hub().itemsList->content)
        if (tile && tile->gameObject()->activeInHierarchy()) tiles.push_back(tile.get());
    // Rates and tiles are paired by index, so this order must match the order in which the list
    // shows its tiles: credits, weapon XP, metal.
    const Text* rates[] = {Hub().creditsPerMinute.get(), Hub().weaponXPPerMinute.get(),
                           Hub().metalPerMinute.get()};
    // Fatal, because the loop below indexes rates by tile and a surplus tile would read past the
    // end of the array.
    ASSERT_EQ(tiles.size(), std::size(rates));
    auto middle = [](const Component& c) {
        // Corners 0 and 2 are diagonally opposite, so the mean of their x values is the horizontal
        // centre whatever the pivot.
        const auto corners = static_cast<const RectTransform*>(c.transform())->GetWorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    };
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_NEAR(middle(*rates[i]), middle(*tiles[i]), 2) << rates[i]->gameObject()->name;
    Hub().CollectRewardAndClose();
}

TEST_F(HubTest, FinishedActOffersTheNextAct) {
    // Levels count from 1, so an index one past the count means that the last level is won. In an
    // act of four levels that is index 5.
    Campaign().levelIndex = Campaign().currentActLevelsCount() + 1;
    Hub().UpdateVisuals();
    EXPECT_TRUE(Hub().NextActButton->gameObject()->activeSelf());
    EXPECT_FALSE(Hub().NextMissionButton->gameObject()->activeSelf());
    // The tap moves the campaign on within the same call: act, level and buttons are checked
    // without stepping any time.
    Tap(*Hub().NextActButton);
    EXPECT_EQ(Campaign().actIndex, 2);
    EXPECT_EQ(Campaign().levelIndex, 1);
    EXPECT_TRUE(Hub().NextMissionButton->gameObject()->activeSelf());
    // The next act opens with its story: the hub's interface makes way for it.
    ASSERT_TRUE(GameState::ME->storyManager->currentQuest());
    EXPECT_EQ(GameState::ME->storyManager->currentQuest()->name, "Act2intro");
    EXPECT_FALSE(Hub().interfaceShown());
}

TEST_F(HubTest, FirstStartPlaysTheIntroBeforeTheHub) {
    StoryManager& story = *GameState::ME->storyManager;
    // Set after the boot, which has already reached the hub, so the opening starts from the Show
    // below.
    StoryManager::playOpening = true;
    // Read before Show, because the opening grants its 40 energy as soon as it starts.
    const int energyBefore = Inventory().AmountOf(ItemType::yellowEnergy);
    UI::Main->Show(); // shown again, as Home or the story would
    StepSeconds(0.5);
    // The opening's first steps ran at once: the rifle and energy granted, its first battle opened.
    ASSERT_TRUE(story.currentQuest());
    EXPECT_EQ(story.currentQuest()->name, "Intro");
    EXPECT_FALSE(Hub().interfaceShown());
    EXPECT_TRUE(WeaponManager::GetWeapon(ItemType::w_assault01));
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), energyBefore + 40);
    EXPECT_TRUE(UI::CSRBattle->gameObject()->activeInHierarchy());
}

// The hub's story bubble stands clear above the campaign card on every screen shape the game meets.
TEST_F(HubTest, TutorialBubbleClearsTheCampaignCard) {
    struct Size {
        int width, height;
    };
    // Narrow to wide: the scaler only switches to matching the height once a screen is wider than 16:9.
    const Size sizes[] = {{1080, 1920}, {1440, 1080}, {1280, 720}, {1920, 1080}, {2400, 1080}};
    Transform* card = Hub().transform()->Find("MainMenuUI/CampaignPanel");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Hub().tutorialPopup);
    Hub().ShowTutor("Tap to start the <color=lime>next act</color>.");
    Transform* bubble = Hub().tutorialPopup->transform()->Find("Panel");
    ASSERT_NE(bubble, nullptr);
    // The screen size is global state, so it is kept here and put back after the loop.
    const Size before{Screen::width, Screen::height};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Screen::SetResolution(size.width, size.height);
        // A new resolution reaches the layout in steps: the scalers recompute their factor, a
        // frame runs, then the canvases are laid out. Reading the corners earlier would measure
        // the previous size.
        for (auto* scaler : Object::FindObjectsOfType<ZVCanvasScaler>()) scaler->ForceUpdate();
        StepFrames(1);
        Canvas::ForceUpdateCanvases();
        const auto c = dynamic_cast<RectTransform*>(card)->GetWorldCorners();
        const auto b = dynamic_cast<RectTransform*>(bubble)->GetWorldCorners();
        // Dividing by this turns pixel gaps into layout units, so one limit serves every
        // resolution. If the card is 375 pixels tall, a unit is 1.5 pixels and the required gap of
        // 20 units is 30 pixels.
        const float unit = (c[1].y - c[0].y) / 250; // pixels per layout unit: the card is 250 tall
        // A collapsed card would give a unit of zero and make the division below meaningless.
        ASSERT_GT(unit, 0);
        EXPECT_GE((b[0].y - c[1].y) / unit, 20) << "bubble bottom " << b[0].y << ", card top " << c[1].y;
        EXPECT_LE(b[1].y, float(size.height)) << "the bubble stays on screen";
    }
    Screen::SetResolution(before.width, before.height);
}

// The story's closing hint leaves every hub control answering a finger.
TEST_F(HubTest, StoryHintLeavesTheHubPlayable) {
    Campaign().levelIndex = 4; // the first grid's story has just ended
    Hub().UpdateVisuals();
    // Controls answer in different ways, some with a popup and some with a new screen, so each
    // case brings its own check, which runs after the tap and not when the table is built.
    struct Case {
        const char* name;
        Component* control;
        std::function<bool()> answered;
    };
    const Case cases[] = {
        {"TASKS", Hub().TasksButton.get(),
         [] { return ScreenBase::currentScreen() == UI::Achievements.get(); }},
        {"MAIL", Hub().mailButton.get(), [] { return Hub().mailPopup->gameObject()->activeInHierarchy(); }},
        {"VIEW INCOME", Hub().transform()->Find("MainMenuUI/IdlePanel/IdleButton"),
         [] { return Hub().idlePopup->activeInHierarchy(); }},
        {"NEXT MISSION", Hub().NextMissionButton.get(),
         [] { return ScreenBase::currentScreen() != UI::Main.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        // Shown again in every round, since the point is to tap each control while the bubble is
        // up.
        Hub().ShowTutor("So little time to get to the <color=lime>Hangar Bay</color>.");
        ASSERT_TRUE(Hub().tutorialPopup->gameObject()->activeInHierarchy());
        Tap(*c.control);
        StepSeconds(0.6);
        EXPECT_TRUE(c.answered());
        // From here on the round is undone: an open popup is closed and another screen is left for
        // the hub, so the next control is tapped from the same state.
        if (Hub().mailPopup->gameObject()->activeInHierarchy())
            Hub().mailPopup->gameObject()->SetActive(false);
        if (Hub().idlePopup->activeInHierarchy()) Hub().CollectRewardAndClose();
        if (!UI::Main->isCurrent()) {
            ScreenBase::OpenHomeScreen();
            StepSeconds(0.6);
        }
    }
}

// A start with act 1 behind the player: the first hub already opens the workshop.
TEST_F(HubTest, MergeAnswersOnTheFirstHubAfterAStart) {
    Campaign().actIndex = 2;
    Campaign().levelIndex = 1;
    // The progress has to be on disk before the statics are forgotten, because the second boot
    // gets it back only by loading the saved profile.
    GameState::SaveProfile();
    StepFrames(2);
    ShellTest_Reset();
    ASSERT_TRUE(BootToHub(120));
    StepSeconds(0.5);
    // Makes sure the saved progress really came back; without it a locked button would say nothing
    // about the hub.
    ASSERT_TRUE(GameState::Activities->act1completed());
    EXPECT_TRUE(Hub().mergeButton->IsInteractable());
    Tap(*Hub().mergeButton);
    StepSeconds(0.6);
    EXPECT_EQ(ScreenBase::currentScreen(), UI::Merge.get());
}

// The bar's SHIPMENTS and the hub's SHIPMENTS open on the same campaign step.
TEST_F(HubTest, ShipmentsUnlockOnTheBarAndTheHubTogether) {
    // Looked up by the screen it opens, so the entry may move along the bar without breaking the
    // test.
    MainMenuButton* entry = nullptr;
    for (auto& b : Menu().buttons)
        if (b->screen.get() == UI::Summon.get()) entry = b.get();
    ASSERT_NE(entry, nullptr);
    struct Step {
        int act, level;
    };
    // Through act 1, its last level won but the next act not yet begun, then act 2 and beyond.
    const Step steps[] = {{1, 1}, {1, 4}, {1, 5}, {2, 1}, {2, 5}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.act) + "-" + std::to_string(step.level));
        Campaign().actIndex = step.act;
        Campaign().levelIndex = step.level;
        // Writing the indices notifies nobody. The bar and the hub refresh through separate calls,
        // and both must run before they are compared.
        MainMenuButton::updateAllButtons().Invoke();
        Hub().UpdateVisuals();
        // The hub's icon is the reference and the bar must agree with it. The test does not say at
        // which step shipments unlock, only that both places change together.
        const bool hubOpens = !Hub().summonLockedIcon->activeSelf();
        EXPECT_EQ(entry->IsInteractable(), hubOpens);
        EXPECT_EQ(entry->lockedIcon->activeSelf(), !hubOpens);
    }
}

// Whichever way a main screen is reached, the bar marks it and its HUB entry leads back.
TEST_F(HubTest, BarMarksTheScreenReachedFromOutsideIt) {
    // With act 1 done the hub's SHIPMENTS button is unlocked; before that a tap would only raise
    // the locked message.
    Campaign().actIndex = 2;
    Campaign().levelIndex = 1;
    MainMenuButton::updateAllButtons().Invoke();
    Hub().UpdateVisuals();
    MainMenuButton* hubEntry = Menu().buttons[2].get();
    struct Case {
        const char* name;
        std::function<void()> open;
        ScreenBase* screen;
    };
    const Case cases[] = {
        {"hub SHIPMENTS", [] { Tap(*Hub().summonButton); }, UI::Summon.get()},
        {"a store page", [] { UI::IncufficientCurrency(ItemType::credits); }, UI::Store.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        StepSeconds(0.6);
        // The credits route stops at the insufficient-credits dialog, whose right button goes on
        // to the store. The shipments route has no dialog and skips this.
        if (UI::DialogBox->gameObject()->activeSelf()) {
            UI::DialogBox->OnRightButtonTap();
            StepSeconds(0.6);
        }
        ASSERT_EQ(ScreenBase::currentScreen(), c.screen);
        ASSERT_TRUE(Menu().gameObject()->activeSelf());
        MainMenuButton* marked = MainMenuButton::activeButton.get();
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->screen.get(), c.screen);
        EXPECT_EQ(marked->label->color, marked->pressedColor);
        EXPECT_TRUE(hubEntry->IsInteractable());
        // Proves the way back and also returns to the hub, where the next case has to start.
        Tap(*hubEntry);
        StepSeconds(0.6);
        EXPECT_EQ(ScreenBase::currentScreen(), UI::Main.get());
    }
}

// Every item's description fits the info popup at a legible size: nothing is cut off.
TEST_F(HubTest, ItemDescriptionsFitTheInfoPopup) {
    constexpr int kLegibleSize = 18;
    ASSERT_TRUE(UI::ItemInfo && UI::ItemInfo->description);
    Text& description = *UI::ItemInfo->description;
    int described = 0;
    for (const auto& member : EnumMembers<ItemType>()) {
        // A key without a translation comes back in upper case, so that answer means the item has
        // no description. For a member named metal the key is #metal_DESC, and a missing text
        // reads #METAL_DESC. Weapons are skipped as well.
        const std::string key = "#" + std::string(member.name) + "_DESC";
        if (Item::IsWeapon(member.value) || LocalizationManager::GetLocalization(key) == ToUpper(key))
            continue;
        ++described;
        SCOPED_TRACE(std::string(member.name));
        // A large amount makes the total line above the description as long as it is likely to
        // get, so the text is measured under hard conditions.
        Inventory().Add(member.value, 123456789);
        UI::ItemInfo->Show(member.value);
        const Rect box = description.rectTransform()->rect();
        // Best fit takes the largest size that fits; it reaches down to its minimum.
        const int smallest =
            description.resizeTextForBestFit ? description.resizeTextMinSize : description.fontSize;
        EXPECT_GE(smallest, kLegibleSize);
        // Lays the text out at the box's own width and the smallest permitted size, then compares
        // heights. The small allowance absorbs float rounding.
        EXPECT_LE(description.Layout(box.width, 0, true, false, smallest).height, box.height + 0.01f);
        UI::ItemInfo->Close();
    }
    // Guards against an empty pass: if the texts failed to load, every item would be skipped and
    // the loop would check nothing.
    EXPECT_GE(described, 10);
}

} // namespace
} // namespace Grimward
