// The older mission table and the widgets of the older collection layer.
#include "tests/missions/MissionsFixture.h"

#include "game/foundation/GrowingPrice.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/LevelsLoader.h"
#include "game/missions/ui/BattleContentScreen.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/LevelPanel.h"
#include "game/missions/ui/LevelRefreshPopup.h"
#include "game/missions/ui/MapPOI.h"
#include "game/missions/ui/MapPointUI.h"
#include "game/missions/ui/MissionBriefing.h"
#include "game/missions/ui/MissionLinkUI.h"
#include "game/missions/ui/PrepareToBattleScreen.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

// Feeds small comma-separated tables to the loader. Loaded levels also land in the static
// Level::ALL, which is emptied after each test; otherwise a count such as the 2 expected below
// would include levels of earlier tests.
class LoadBattlesTest : public MissionsFixture {
protected:
    void TearDown() override {
        Level::ALL.clear();
        MissionsFixture::TearDown();
    }
    // Puts a comment line in front of each table, so the rows given by a test start on the second
    // line.
    static std::vector<std::shared_ptr<LevelCollection>> Load(const std::string& text) {
        return LevelsLoader::LoadBattlesText("#COMMENT,first line\n" + text);
    }
};

TEST_F(LoadBattlesTest, MissionsChainUnlessLinkingIsDisabled) {
    // A Collection row opens a collection and the rows after it belong to it. The quotes around
    // the name are stripped by the loader.
    const auto linked = Load("Collection,Act1_Ladder\nname,\"Ladder\"\nMission,l1,60,1\nMission,l2,60,1\n");
    ASSERT_EQ(linked.size(), 1u);
    const LevelCollection& c = *linked[0];
    EXPECT_EQ(c.Id, LevelCollectionId::Act1_Ladder);
    EXPECT_EQ(c.name, "Ladder");
    ASSERT_EQ(c.levelsCount(), 2);
    // The first mission has no predecessor; each later one points at the mission before it.
    EXPECT_EQ(c[0]->prevLevel, nullptr);
    EXPECT_EQ(c[1]->prevLevel, c[0]);
    // The link back to the collection is weak, so a level does not keep its collection alive.
    // Whoever loads the table must hold on to the result.
    EXPECT_EQ(c[1]->owner.lock().get(), &c);
    EXPECT_EQ(Level::ALL.size(), 2u);

    // The same shape with one flag added: the second mission now stands without a predecessor.
    const auto apart = Load("Collection,Event\nlinkedLevelsDisabled\nMission,a,60,1\nMission,b,60,1\n");
    ASSERT_EQ(apart.size(), 1u);
    EXPECT_EQ((*apart[0])[1]->prevLevel, nullptr);
}

TEST_F(LoadBattlesTest, RefreshStepsComeFromTheCollectionUnlessTheMissionHasItsOwn) {
    // Rows before the first Mission are defaults of the collection; rows after a Mission belong to
    // that mission. Repeated refreshCost rows add up to successive price steps.
    const auto loaded = Load("Collection,Event\nrefreshCost,crystals,10\nrefreshCost,crystals,20\n"
                             "Mission,a,60,1\nMission,b,60,1\nrefreshCost,crystals,5\n");
    ASSERT_EQ(loaded.size(), 1u);
    const LevelCollection& c = *loaded[0];
    EXPECT_TRUE(c.containsRefreshableLevels);
    const Level& a = *c[0];
    ASSERT_TRUE(a.refreshable && a.refreshPrice);
    std::vector<int> steps;
    for (const auto& p : a.refreshPrice->prices()) steps.push_back(p.item().amount);
    // Mission a has no refresh row, so it takes both steps of the collection, in table order.
    EXPECT_EQ(steps, (std::vector<int>{10, 20}));
    const Level& b = *c[1];
    ASSERT_TRUE(b.refreshable && b.refreshPrice);
    // Mission b's own row replaces the inherited steps instead of extending them: one step of 5,
    // not 10, 20, 5.
    ASSERT_EQ(b.refreshPrice->prices().size(), 1u);
    EXPECT_EQ(b.refreshPrice->item().amount, 5);
}

TEST_F(LoadBattlesTest, CollectionDefaultsReachItsLevels) {
    // Sets most collection keywords once, then a single mission with its own rows. The checks
    // follow each value to where it ends up: on the collection, on the level, or on both.
    const auto loaded =
        Load("Collection,Challenge\ndailyWinsLimit,3\nrequiredWeaponsStars,2\n"
             "requiredWeaponsTags,Pistol,SMG\nenergy,redEnergy,4\nsharedVictoryCount\n"
             "levelsReplayDisabled\nticketsDisabled\ndaysAvailable,Monday,friday\n"
             "runDelayMinutes,30\nfrequencyDays,2\n"
             "Mission,a,90,2\nrequiredPlayerLevel,5\nperks\ninfiniteHealthAndAmmo\n"
             "reward,credits,100,50\nrewardFirstTime,crystals,20\nroom,EnemyZombie,DobermanZombie\n"
             "levelGeometry,Level1\nSetTimeLimitAndDPS,45.5\ndifficultyStartDelta,1,0.5\n");
    ASSERT_EQ(loaded.size(), 1u);
    const LevelCollection& c = *loaded[0];
    EXPECT_EQ(c.dailyWinsLimit, 3);
    EXPECT_TRUE(c.sharedVictoryCount);
    EXPECT_EQ(c.runDelayMinutes, 30);
    // Day names are matched regardless of case, as "friday" shows.
    EXPECT_EQ(c.daysAvailable, (std::vector<DayOfWeek>{DayOfWeek::Monday, DayOfWeek::Friday}));
    const Level& a = *c[0];
    // The limit is written on the collection but also copied to the level, which is where a
    // level's replays are counted against it.
    EXPECT_EQ(a.dailyWinsLimit, 3);
    EXPECT_EQ(a.requiredWeaponsStars, 2);
    // No row gives a number of weapons, yet it comes out as 1 here, where stars and tags are
    // demanded of them.
    EXPECT_EQ(a.requiredWeaponsCount, 1);
    EXPECT_EQ(a.requiredWeaponsTags, (std::vector<WeaponTag>{WeaponTag::Pistol, WeaponTag::SMG}));
    ASSERT_TRUE(a.requiredEnergy);
    EXPECT_EQ(a.requiredEnergy->item().itemType, ItemType::redEnergy);
    EXPECT_EQ(a.requiredEnergy->item().amount, 4);
    // The two Disabled rows carry no value; their presence alone turns the level's flag off.
    EXPECT_FALSE(a.replayable);
    EXPECT_FALSE(a.ticketsSimAvailable);
    EXPECT_EQ(a.requiredPlayerLevel, 5);
    // This one travels upwards: the row stands under the mission, and the collection ends up with
    // 5 as well.
    EXPECT_EQ(c.requiredPlayerLevel, 5);
    EXPECT_TRUE(a.perksEnabled && a.invincibleHero && a.infiniteAmmo);
    EXPECT_EQ(RewardCount(*a.reward), 1);
    EXPECT_EQ(RewardCount(*a.firstTimeReward), 1);
    ASSERT_EQ(a.roomSpecies.size(), 1u);
    // One room row makes one room, here with two species. The table uses class names, which the
    // loader resolves to SpeciesDB entries.
    EXPECT_EQ(a.roomSpecies[0], (SpeciesRoom{SpeciesDB::Zombie, SpeciesDB::Dog}));
    EXPECT_EQ(a.customLevel, "Level1");
    // The later row overrides the mission header, so the limit is 45.5 and neither 90 nor 2.
    EXPECT_FLOAT_EQ(a.timeLimit, 45.5f);
    // Of the row's two numbers, 1 and 0.5, the delta is the second.
    EXPECT_FLOAT_EQ(a.difficultyDelta, 0.5f);

    // Without an energy row the price is 0 yellow energy.
    const auto free = Load("Collection,Event\nMission,b,60,1\n");
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ((*free[0])[0]->requiredEnergy->item().itemType, ItemType::yellowEnergy);
    EXPECT_EQ((*free[0])[0]->requiredEnergy->item().amount, 0);
    // Without a dailyWinsLimit row the value is 0; the 3 from the table above does not leak into a
    // later load.
    EXPECT_EQ((*free[0])[0]->dailyWinsLimit, 0);
}

// An unknown word costs just its own row: it is logged and reading goes on. The same keyword
// depends on its place, as name sets "Ops" on the collection and "First" on the mission.
TEST_F(LoadBattlesTest, UnknownKeywordsAreLoggedAndSkipped) {
    const auto loaded = Load("Collection,Event\nname,Ops\nbogus,1\nshowAtPlayerLevel,3\n"
                             "Mission,a,60,1\nwhatever\nroom,NoSuchThing\nname,\"First\"\n");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(log().Contains("Cant parse collection (Ops) keyword: bogus"));
    EXPECT_TRUE(log().Contains("Cant parse level keyword: whatever collection: Ops"));
    EXPECT_TRUE(log().Contains("Species NoSuchThing not found"));
    // The table asks for level 3 to be shown and has no requiredPlayerLevel row, so the two
    // disagree. That is reported, and the collection is still loaded.
    EXPECT_TRUE(log().Contains("Collection Ops have showAtPlayerLevel greater then requiredPlayerLevel."));
    const Level& a = *(*loaded[0])[0];
    EXPECT_EQ(a.name, "First");
    ASSERT_EQ(a.roomSpecies.size(), 1u);
    // An unknown species keeps its place in the room as a null entry, so code that walks
    // roomSpecies must expect nulls.
    EXPECT_EQ(a.roomSpecies[0], (SpeciesRoom{nullptr}));
}

TEST_F(LoadBattlesTest, TableFaultsStopTheWholeLoad) {
    // Unlike an unknown keyword, a misplaced mission or a malformed value discards the whole
    // table. In the first case even the well-formed collection after the stray mission is lost.
    const char* faults[] = {
        "Mission,a,60,1\nCollection,Event\nMission,b,60,1\n", // a mission before any collection
        "Collection,Event\nMission,a,sixty,1\n",              // header needs whole numbers
        "Collection,Event\nMission,a,60,1.5\n",
        "Collection,Event\ndailyWinsLimit,many\nMission,a,60,1\n",
        "Collection,Event\nMission,a,60,1\nreward,credits,100\n", // short row
        "Collection,Event\nenergy,redEnergy\nMission,a,60,1\n",
    };
    for (const char* text : faults) {
        EXPECT_TRUE(Load(text).empty()) << text;
        EXPECT_GE(log().Count(LogLevel::Error), 1u) << text;
    }
    // With nothing but the comment line there is no collection to return, so the result is empty
    // here too.
    EXPECT_TRUE(Load("").empty());
}

// The widgets of the older layer on a plain layout.
class OlderWidgetsTest : public MissionsFixture {
protected:
    void SetUp() override {
        MissionsFixture::SetUp();
        // Level status and replay handling go through this static manager, so it is in place
        // before a widget is built.
        GameState::Activities = std::make_shared<LevelManager>(GameState::profile);
        GameObject* canvas = GameObject::Create("Canvas");
        m_root = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        RectTransform* toast = UIKit::Rect("Toast", m_root, UIKit::Fill());
        auto* popup = toast->gameObject()->AddComponent<ShortMessagePopup>();
        popup->label = UIKit::Label("Label", toast, UIKit::Fill(), "", 20);
        popup->group = toast->gameObject()->AddComponent<CanvasGroup>();
        UI::ShortMessage = popup;
        GameObject* itemsRoot = nullptr;
        UIKit::Modal("Items", m_root, {800, 400}, itemsRoot);
        m_items = itemsRoot->AddComponent<ItemsPopup>();
        m_items->itemsList = UIKit::BuildItemsList(itemsRoot->transform(), UIKit::Fill());
        itemsRoot->SetActive(false);
        UI::ItemsPopup = m_items;
    }
    // Static pointers and the level registry are cleared before the base fixture goes, so the next
    // test starts without widgets or levels from this one.
    void TearDown() override {
        UI::ResetStatics();
        GameState::Activities.reset();
        Level::ALL.clear();
        MissionsFixture::TearDown();
    }
    // Assembles a LevelPanel by hand with the widgets these tests read or press. The returned
    // pointer does not own the row, which hangs under m_root.
    LevelPanel* Row() {
        Image* plate = UIKit::Panel("Row", m_root, UIKit::Fill(), UIKit::Palette::Panel);
        auto* row = plate->gameObject()->AddComponent<LevelPanel>();
        row->title = UIKit::Label("Title", plate->transform(), UIKit::Fill(), "", 20);
        row->lockedLabel = UIKit::Label("Reason", plate->transform(), UIKit::Fill(), "", 20);
        row->lockedPanel = GameObject::Create("Locked", plate->transform());
        UIKit::ButtonParts start = UIKit::MakeButton("Start", plate->transform(), UIKit::Fill(), "");
        row->startButton = start.button;
        row->startButtonLabel = start.label;
        row->simButton = UIKit::MakeButton("Sim", plate->transform(), UIKit::Fill(), "SIM").button;
        row->energyCost = UIKit::BuildItemView(plate->transform(), "Cost");
        return row;
    }
    // The text of the last toast, which stays in the label after it was shown.
    static std::string Message() { return UI::ShortMessage->label->text; }

    RectTransform* m_root = nullptr;
    ItemsPopup* m_items = nullptr;
};

TEST_F(OlderWidgetsTest, RowOutOfReplaysRefreshesThroughThePopup) {
    // Must stay in scope for the whole test, since the level refers back to its collection weakly.
    auto collection = std::make_shared<LevelCollection>("Event");
    auto level = std::make_shared<Level>("r1", 60.0f, 1.0f, RoomSpeciesList{});
    collection->AddLevel(level);
    level->dailyWinsLimit = 2;
    // Two wins against a limit of 2 use up the replays. Because the level is also refreshable, its
    // status offers a purchase instead of a plain refusal.
    level->dailyWinsCount = 2;
    level->refreshable = true;
    level->refreshPrice = std::make_shared<GrowingPrice>(ItemType::crystals, 30);
    level->requiredEnergy = std::make_shared<Price>(ItemType::yellowEnergy, 1);
    ASSERT_EQ(LevelManager::GetLevelStatusInfo(*level).status, LevelStatus::OutOfReplaysRefreshable);

    LevelPanel* row = Row();
    row->Init(level);
    EXPECT_EQ(row->title->text, "MISSION " + level->name);
    EXPECT_EQ(row->startButtonLabel->text, "Locked");
    // The cost view shows the refresh price of 30 crystals here, not the energy price of 1 for a
    // battle.
    EXPECT_EQ(row->energyCost->amount->text.find("30") != std::string::npos, true)
        << row->energyCost->amount->text;

    GameObject* popupRoot = nullptr;
    UIKit::Modal("Refresh", m_root, {600, 300}, popupRoot);
    auto* popup = popupRoot->AddComponent<LevelRefreshPopup>();
    popup->header = UIKit::Label("Header", popupRoot->transform(), UIKit::Fill(), "", 20);
    popup->description = UIKit::Label("Text", popupRoot->transform(), UIKit::Fill(), "", 20);
    // Hidden at first, so that seeing it active after the click shows that the row opened it. It
    // is registered after row->Init, which is early enough, as the click comes later.
    popupRoot->SetActive(false);
    UI::LevelRefresh = popup;

    // Too few crystals: the popup stays and nothing changes.
    row->startButton->onClick.Invoke();
    ASSERT_TRUE(popupRoot->activeSelf());
    EXPECT_EQ(popup->header->text, LevelRefreshPopup::kHeader);
    EXPECT_EQ(popup->description->text, LevelRefreshPopup::Description(2));
    popup->Purchase();
    EXPECT_TRUE(popupRoot->activeSelf());
    EXPECT_EQ(level->dailyWinsCount, 2);

    // Exactly the price: 30 - 30 leaves 0 crystals, the win count returns to 0 and the popup
    // closes.
    GiveCrystals(30);
    popup->Purchase();
    EXPECT_FALSE(popupRoot->activeSelf());
    EXPECT_EQ(Crystals(), 0);
    EXPECT_EQ(level->dailyWinsCount, 0);
    // The row redraws itself after the purchase, without another Init. With 0 of 2 wins used, the
    // label offers 2 battles.
    EXPECT_EQ(row->startButtonLabel->text, "Battle(2)");
}

TEST_F(OlderWidgetsTest, ASimulationWithoutResultListsNothing) {
    auto level = std::make_shared<Level>("s1", 60.0f, 1.0f, RoomSpeciesList{});
    level->requiredEnergy = std::make_shared<Price>(ItemType::yellowEnergy, 0);
    // The level is completed, replayable and costs 0 energy, and a ticket is in stock, so none of
    // these can be the reason why nothing is listed.
    level->SetCompleteAndGetReward();
    level->replayable = true;
    GameState::profile->inventory->Add(ItemType::tickets, 1);
    LevelPanel* row = Row();
    row->Init(level);
    row->StartLevelSimulation(level);
    EXPECT_TRUE(log().Contains("Battle simmulation is deprecated"));
    ASSERT_TRUE(m_items->gameObject()->activeSelf());
    // Views in the list may be null or switched off, so those that are visible are counted instead
    // of taking the size of content. The popup itself does open, with an empty list.
    int shown = 0;
    for (const auto& view : m_items->itemsList->content)
        if (view && view->gameObject()->activeSelf()) ++shown;
    EXPECT_EQ(shown, 0);
}

TEST_F(OlderWidgetsTest, PinWithoutItsCollectionAnswersLockedAndOpensNothing) {
    GameObject* pointGo = GameObject::Create("Point");
    auto* point = pointGo->AddComponent<MapPoint>();
    // This test loads no table, so the lookup of this collection is bound to fail.
    point->levelCollectionId = LevelCollectionId::Act1_Mods;
    // Both a point with levelId -1 and one with a level number must cope: Init logs the error and
    // leaves the pin usable, and a tap answers with the locked message.
    for (int levelId : {-1, 2}) {
        point->levelId = levelId;
        RectTransform* rt = UIKit::Rect("Pin", m_root, UIKit::Fill());
        auto* pin = rt->gameObject()->AddComponent<MapPointUI>();
        pin->Init(point);
        EXPECT_TRUE(log().Contains(LogLevel::Error, "cant find level collection Act1_Mods")) << levelId;
        pin->OnTap();
        EXPECT_EQ(Message(), MapPointUI::kLevelLocked) << levelId;
    }
}

TEST_F(OlderWidgetsTest, MarkersWithoutACollectionDrawAndOpenNothing) {
    RectTransform* rt = UIKit::Rect("Poi", m_root, UIKit::Fill());
    auto* poi = rt->gameObject()->AddComponent<MapPOI>();
    poi->progressText = UIKit::Label("Progress", rt, UIKit::Fill(), "template", 20);
    GameObject* briefGo = GameObject::Create("Briefing", m_root);
    auto* brief = briefGo->AddComponent<MissionBriefingMain>();
    // Hidden, so that its active flag tells whether a tap on the marker opened it.
    briefGo->SetActive(false);
    poi->missionBriefingPopup = brief;
    // Press and release share one event and one position, which makes a tap without any movement.
    PointerEventData e;
    e.position = Vector2(10, 10);
    poi->OnPointerDown(e);
    poi->OnPointerUp(e);
    EXPECT_FALSE(briefGo->activeSelf());
    // Without a collection the label keeps the text it was laid out with, and the tap opens
    // nothing.
    EXPECT_EQ(poi->progressText->text, "template");

    auto collection = std::make_shared<LevelCollection>("Event");
    for (const char* uid : {"m1", "m2"})
        collection->AddLevel(std::make_shared<Level>(uid, 60.0f, 1.0f, RoomSpeciesList{}));
    (*collection)[0]->SetCompleteAndGetReward();
    // The progress text is written by this call, so the first level is completed beforehand: 1 of
    // 2.
    poi->SetLevelCollection(collection);
    EXPECT_EQ(poi->progressText->text, "<color=white>1</color>/2");
    poi->OnPointerDown(e);
    poi->OnPointerUp(e);
    EXPECT_TRUE(briefGo->activeSelf());
}

TEST_F(OlderWidgetsTest, LinkAlphaFollowsTheUnlockedFlag) {
    for (bool unlocked : {true, false}) {
        RectTransform* rt = UIKit::Rect("Link", m_root, UIKit::Fill());
        auto* link = rt->gameObject()->AddComponent<MissionLinkUI>();
        link->rt = rt;
        link->cg = rt->gameObject()->AddComponent<CanvasGroup>();
        RectTransform* a = UIKit::Rect("A", m_root, UIKit::At({0, 0}, {100, 100}, {10, 10}));
        RectTransform* b = UIKit::Rect("B", m_root, UIKit::At({0, 0}, {400, 500}, {10, 10}));
        // The ends lie at different places, though the test looks at the alpha alone. A new link
        // is built for each flag value, so neither result can carry over.
        link->Init(a, b, unlocked);
        EXPECT_FLOAT_EQ(link->cg->alpha,
                        unlocked ? MissionLinkUI::kUnlockedAlpha : MissionLinkUI::kLockedAlpha);
    }
}

TEST_F(OlderWidgetsTest, CollectionClosedTodayListsItsDays) {
    auto collection = std::make_shared<LevelCollection>("Event");
    collection->AddLevel(std::make_shared<Level>("d1", 60.0f, 1.0f, RoomSpeciesList{}));
    const DayOfWeek today = Clock::Now().DayOfWeek();
    // Any day but today will do. The remainder wraps the week: 6 becomes (6 + 1) % 7 = 0.
    const DayOfWeek other = DayOfWeek((int(today) + 1) % 7);
    collection->daysAvailable = {other};
    RectTransform* rt = UIKit::Rect("Panel", m_root, UIKit::Fill());
    auto* panel = rt->gameObject()->AddComponent<LevelCollectionPanel>();
    panel->timeLabel = UIKit::Label("Time", rt, UIKit::Fill(), "", 20);
    panel->lockedLabel = UIKit::Label("Locked", rt, UIKit::Fill(), "", 20);
    panel->lockedPanel = GameObject::Create("LockedPanel", rt);
    panel->enterButton = UIKit::MakeButton("Enter", rt, UIKit::Fill(), "ENTER").button;
    panel->Init(collection);
    EXPECT_TRUE(panel->locked);
    EXPECT_EQ(panel->lockedLabel->text, "UNAVAILABLE TODAY");
    // The label names the days on which the collection opens, here the single one put into the
    // list.
    EXPECT_EQ(panel->timeLabel->text, "Open: " + std::string(EnumName(other)));
    EXPECT_FALSE(panel->enterButton->interactable());

    collection->daysAvailable = {today};
    // None of this panel's widgets are assigned, so Init must also work out the locked state
    // without labels or a button to write to.
    auto* open =
        UIKit::Rect("Open", m_root, UIKit::Fill())->gameObject()->AddComponent<LevelCollectionPanel>();
    open->Init(collection);
    EXPECT_FALSE(open->locked);
}

TEST_F(OlderWidgetsTest, StartButtonsWithNoBattleBehindThemChargeNothing) {
    GameObject* dialogGo = GameObject::Create("Dialog", m_root);
    dialogGo->AddComponent<RectTransform>();
    auto* dialog = dialogGo->AddComponent<DialogBoxPopup>();
    dialog->headerLabel = UIKit::Label("Header", dialogGo->transform(), UIKit::Fill(), "", 20);
    dialog->messageLabel = UIKit::Label("Message", dialogGo->transform(), UIKit::Fill(), "", 20);
    dialogGo->SetActive(false);
    UI::DialogBox = dialog;
    auto level = std::make_shared<Level>("p1", 60.0f, 1.0f, RoomSpeciesList{});
    level->requiredEnergy = std::make_shared<Price>(ItemType::yellowEnergy, 2);
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 2);
    // Taken after the grant, so there is enough for the price of 2 and a charge would show up as a
    // difference.
    const int energy = Amount(ItemType::yellowEnergy);

    // The preparation screen: no weapon chosen is refused, a chosen one starts nothing and pays nothing.
    RectTransform* prepRt = UIKit::Rect("Prepare", m_root, UIKit::Fill());
    prepRt->gameObject()->SetActive(false);
    auto* prep = prepRt->gameObject()->AddComponent<PrepareToBattleScreen>();
    auto* slot =
        UIKit::Rect("Slot", prepRt, UIKit::Fill())->gameObject()->AddComponent<PrepareToBattleSlot>();
    prep->PrimarySlot = slot;
    prep->level = level;
    // The slot is still empty, so the start is refused with an error dialog.
    prep->StartBattle();
    EXPECT_TRUE(dialogGo->activeSelf());
    EXPECT_EQ(dialog->headerLabel->text, "ERROR");
    EXPECT_EQ(dialog->messageLabel->text, PrepareToBattleScreen::kNoWeapon);
    // Closed by hand, because the next check relies on the dialog staying closed once a weapon is
    // chosen.
    dialogGo->SetActive(false);
    slot->SetWeapon(AddWeapon(ItemType::w_assault01, 1));
    prep->StartBattle();
    EXPECT_FALSE(dialogGo->activeSelf());
    EXPECT_EQ(Amount(ItemType::yellowEnergy), energy);

    // The replayable briefing's start button: affordable, nothing is taken.
    GameObject* briefGo = GameObject::Create("Replayable", m_root);
    briefGo->AddComponent<RectTransform>();
    auto* brief = briefGo->AddComponent<MissionBriefingReplayable>();
    auto collection = std::make_shared<LevelCollection>("Event");
    collection->AddLevel(level);
    // The briefing builds its rows through this factory. A replacement must parent the row to the
    // given transform and set the inner toggle before returning it.
    brief->makeToggle = [](Transform* parent) {
        GameObject* row = GameObject::Create("Row", parent);
        row->AddComponent<RectTransform>();
        auto* toggle = row->AddComponent<MissionBriefingLevelToggle>();
        toggle->toggle = row->AddComponent<Toggle>();
        return toggle;
    };
    brief->Init(collection, false);
    // One level in the collection gives one row.
    ASSERT_EQ(brief->toggles().size(), 1u);
    // The single level is selected right after Init, without a click, so StartMission has a level
    // to work on.
    EXPECT_EQ(brief->selectedLevel(), level);
    brief->StartMission();
    EXPECT_EQ(Amount(ItemType::yellowEnergy), energy);
    // Dispose has to leave no rows behind in the list.
    brief->Dispose();
    EXPECT_TRUE(brief->toggles().empty());
}

} // namespace
} // namespace Grimward
