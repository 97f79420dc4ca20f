// The cheat screen through the real main scene, with and without the developer permissions.
#include "game/devtools/CheatsScreen.h"
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/devtools/FPSDisplay.h"
#include "game/devtools/LogViewerConsole.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/render/RenderPipeline.h"
#include "game/render/RenderTierManager.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Grimward;
namespace fs = std::filesystem;

// Holds the steps the tests share: launching the scene, injecting keys and touches, and tapping
// controls by position or by label. SetUp does not load the scene; each test calls Launch itself,
// because the permission has to be chosen before the load.
class CheatsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The data folder is switched before the reload, so that the preferences are read with
        // this test's folder in place. If the switch fails, gtest skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        RegisterScenes();
    }
    void TearDown() override {
        // This flag is static and outlives the fixture, so a developer launch must not leave it
        // set for the tests that follow.
        Application::isEditor = false;
        EngineTest::TearDown();
        PlayerPrefs::Reload();
    }

    // The shipped "EDITOR" entry allows the cheat screen; any other device holds nothing.
    void Launch(bool developer) {
        // The flag has to be set before the load, since whether the cheat objects exist is settled
        // by the time the scene is up. The frames stepped afterwards let the new scene start
        // before a test looks at it.
        Application::isEditor = developer;
        SceneManager::LoadSceneNow("Grimward");
        StepFrames(3);
    }

    // The request comes first and the frames after it, so that there is a frame to serve it.
    // Callers open the headless view before this call and close it afterwards.
    void RequestShot(const std::string& path) {
        FrameRenderer::RequestScreenshot(path);
        StepFrames(2);
    }
    // UI::Cheats is null after a launch without permission, so the pointer is tested before it is
    // compared with the current screen.
    static bool Shown() { return UI::Cheats && ScreenBase::currentScreen() == UI::Cheats.get(); }
    // Dereferences without a check, so it may be used only after Launch(true).
    static CheatsScreen& cheats() { return *UI::Cheats; }
    // Needs a launched scene, because the profile pointer is followed unchecked.
    ItemManager& inventory() { return *GameState::profile->inventory; }
    fs::path SaveFile() const { return dataDir() / "profile"; } // plain text on the editor device

    // Averages two opposite corners, so corners at (100, 40) and (300, 80) give (200, 60). The
    // canvases are updated first, or the corners could come from an older layout. The control must
    // sit on a RectTransform, as the cast result is not checked.
    static Vector2 Centre(Component& control) {
        Canvas::ForceUpdateCanvases();
        const auto c = dynamic_cast<RectTransform*>(control.transform())->GetWorldCorners();
        return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    }
    // A finger down and up at one point, through the event system.
    static void TapAt(Vector2 at) {
        EventSystem* events = EventSystem::current();
        // Both halves of the tap are queued before the single Process call, which therefore sees a
        // press and a release at the same point.
        events->FeedPointer(0, at, true);
        events->FeedPointer(0, at, false);
        events->Process();
    }
    // Sets both keys on every call, so Keys(false, false) is the release. Until then the keys stay
    // down across the frames a test steps.
    static void Keys(bool z, bool x) {
        Input::InjectKey(KeyCode::Z, z);
        Input::InjectKey(KeyCode::X, x);
    }
    // Uses touch ids from 0 upwards, spread 60 apart: five fingers land at x = 100, 160, 220, 280
    // and 340. LiftFingers must get the same count, or some of these ids stay down. A count of 0
    // touches nothing.
    static void Fingers(int down) {
        for (int i = 0; i < down; ++i) Input::TouchDown(i, Vector2(100.0f + 60 * i, 300));
    }
    // A tap at the centre of the cheat button with this label, as a finger would land.
    static bool TapButton(const std::string& label) {
        Canvas::ForceUpdateCanvases();
        for (Text* t : Object::FindObjectsOfType<Text>()) {
            // The label must match in full and be active in the hierarchy, so a button on a hidden
            // screen is not found and the screen has to be opened first.
            if (t->text != label || !t->gameObject()->activeInHierarchy()) continue;
            // The button is looked for on the label's direct parent only. A text with the same
            // words but no button above it is passed over and the search goes on.
            Button* button = t->transform()->parent()->gameObject()->GetComponent<Button>();
            if (!button) continue;
            const auto c = dynamic_cast<RectTransform*>(button->transform())->GetWorldCorners();
            const Vector2 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
            EventSystem* events = EventSystem::current();
            events->FeedPointer(0, at, true);
            events->FeedPointer(0, at, false);
            events->Process();
            return true;
        }
        // Returning false means that no such button was found. A true result says only that the
        // tap was sent, so callers still check its effect.
        return false;
    }
    static void LiftFingers(int down) {
        for (int i = 0; i < down; ++i) Input::TouchUp(i, Vector2(100.0f + 60 * i, 300));
    }
};

TEST_F(CheatsTest, WithoutPermissionNothingExistsAndTheClipboardIsUntouched) {
    // A marker text is put in place before the launch, so that a write to the clipboard during
    // start-up would show.
    Clipboard::Set("player's own text");
    Launch(false);
    EXPECT_EQ(Clipboard::Get(), "player's own text");
    EXPECT_EQ(UI::Cheats.get(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<CheatsScreen>(true), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<CheatsActivator>(true), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<LogViewerConsole>(true), nullptr);
    EXPECT_EQ(UI::Console.get(), nullptr);
    // The log has to say that the cheats are off, yet without giving the device's identifier or
    // mentioning the clipboard.
    EXPECT_TRUE(log().Contains(CheatsActivator::kDisabledLog));
    EXPECT_FALSE(log().Contains(SystemInfo::deviceUniqueIdentifier()));
    EXPECT_FALSE(log().Contains("clipboard"));
    // Both opening gestures are made at once, to show that nothing is created later in response to
    // input either.
    Keys(true, true);
    Fingers(5);
    StepFrames(5);
    EXPECT_EQ(Object::FindObjectOfType<CheatsScreen>(true), nullptr);
}

// The rows share one launch, so each has to leave the screen closed and the input released for the
// next.
TEST_F(CheatsTest, GesturesThatOpenTheScreen) {
    struct Case {
        const char* name;
        bool z, x;
        int fingers;
        bool opens;
    };
    const Case cases[] = {
        {"Z and X", true, true, 0, true},
        {"five fingers", false, false, 5, true},
        {"four fingers", false, false, 4, false},
        {"Z alone", true, false, 0, false},
    };
    Launch(true);
    ASSERT_NE(UI::Cheats.get(), nullptr);
    for (const auto& c : cases) {
        Keys(c.z, c.x);
        Fingers(c.fingers);
        StepFrames(20);
        EXPECT_EQ(Shown(), c.opens) << c.name;
        // The input is released before Back, because a gesture that is still held would open the
        // screen again.
        Keys(false, false);
        LiftFingers(c.fingers);
        StepFrames(2);
        if (Shown()) cheats().Back();
        StepFrames(20);
        // This one is fatal: with the screen left open, the following rows would report on this
        // row's opening instead of their own.
        ASSERT_FALSE(Shown()) << c.name;
    }
}

TEST_F(CheatsTest, HeldGestureOpensOnceAndReopensAfterClosing) {
    Launch(true);
    auto* activator = Object::FindObjectOfType<CheatsActivator>();
    ASSERT_NE(activator, nullptr);
    Fingers(5);
    StepFrames(20);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(activator->m_activated);
    // The depth is taken once the screen is up, so a second opening during the next ten frames
    // would show as a deeper stack.
    const auto stackDepth = ScreenBase::stack().size();
    StepFrames(10);
    EXPECT_EQ(ScreenBase::stack().size(), stackDepth); // no second opening while held
    cheats().Back();
    StepFrames(20);
    EXPECT_TRUE(Shown()) << "the fingers are still down: it opens again";
    LiftFingers(5);
}

TEST_F(CheatsTest, GrantsGiveTheirAmountsAndRequestASave) {
    Launch(true);
    struct Case {
        const char* name;
        // Member pointers let one loop call each handler and check it against the item and amount
        // in its row.
        void (CheatsScreen::*handler)();
        ItemType type;
        int amount;
    };
    const Case cases[] = {
        {"credits", &CheatsScreen::AddCredits, ItemType::credits, 100000},
        {"weapon xp", &CheatsScreen::AddWeaponXP, ItemType::weaponXP, 100},
        {"crystals", &CheatsScreen::AddCrystals, ItemType::crystals, 1000},
        {"orbs", &CheatsScreen::AddVivadoviOrbs, ItemType::vivadoviOrbs, 5000},
        {"scrap", &CheatsScreen::AddScrap, ItemType::weaponScrap, 5000},
        {"metal", &CheatsScreen::AddMetal, ItemType::metal, 100},
        {"rare shards", &CheatsScreen::AddLootboxes, ItemType::rareShards, 60},
        {"level up", &CheatsScreen::LevelUp, ItemType::xp, GameState::profile->nextLevelXP()},
    };
    // Amounts are compared as differences, since the profile may already hold some of an item. The
    // level-up row's amount is read while the table is built, before any grant has run.
    for (const auto& c : cases) {
        const int before = inventory().AmountOf(c.type);
        // Cleared for every row, so that a flag found set afterwards comes from this handler and
        // not from the one before.
        GameState::profileSaveOnLateUpdateRequired = false;
        (cheats().*c.handler)();
        EXPECT_EQ(inventory().AmountOf(c.type) - before, c.amount) << c.name;
        EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired) << c.name;
    }
    const int cap = GameState::profile->maxEnergy();
    const int red = inventory().AmountOf(ItemType::redEnergy);
    // The refill adds a whole cap to what is held instead of topping up to it: with 10 held and a
    // cap of 30, the result is 40.
    cheats().RefillEnergy();
    EXPECT_EQ(inventory().AmountOf(ItemType::redEnergy), red + cap);

    GameState::profileSaveOnLateUpdateRequired = false;
    cheats().AddAllWeapons();
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);

    // Comes last because it empties the inventory that the earlier checks measure.
    cheats().RemoveAllItems();
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 0);
    EXPECT_EQ(inventory().AmountOf(ItemType::xp), 0);
}

// Owned models stay single: the unlock gives a locked weapon what it lacks and nothing else.
TEST_F(CheatsTest, UnlockAllWeaponsUnlocksWithoutAddingWeapons) {
    struct Case {
        const char* name;
        int locked;       // how many of the owned weapons start locked
        bool creditsOnly; // their price asks credits alone, not the model's shards
    };
    const Case cases[] = {
        {"all unlocked", 0, true},
        {"locked, credits price", 2, true},
        {"locked, shards price", 2, false},
    };
    Launch(true);
    // The screen is opened with the keys because TapButton finds only active labels. The keys are
    // let go before the taps begin.
    Keys(true, true);
    StepFrames(20);
    Keys(false, false);
    ASSERT_TRUE(Shown());
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<Weapon>> owned;
        for (ItemType type : {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01})
            owned.push_back(WeaponManager::AddWeapon(type));
        for (int i = 0; i < c.locked; ++i) {
            // Locking comes first and the credits price then replaces the unlock cost. In the
            // shards row the cost is left as it stands after Lock. The locked count indexes the
            // three weapons just added, so it must not exceed 3.
            owned[i]->Lock();
            if (c.creditsOnly) owned[i]->unlockCost = Price(ItemType::credits, 100);
        }
        // Both baselines are read after the row's weapons are added and priced, so a difference
        // later can come only from the tap.
        const int count = WeaponManager::count();
        const int credits = inventory().AmountOf(ItemType::credits);
        ASSERT_TRUE(TapButton("UNLOCK ALL WEAPONS")) << c.name;
        EXPECT_EQ(WeaponManager::count(), count) << c.name;
        // The balance must end where it began even when the price is 100 credits: the unlock
        // neither charges the player nor leaves credits over.
        EXPECT_EQ(inventory().AmountOf(ItemType::credits), credits) << c.name;
        for (const auto& weapon : WeaponManager::ALL) EXPECT_TRUE(weapon->unlocked()) << c.name;
    }
}

TEST_F(CheatsTest, AddCreditsIsWrittenToTheSaveAfterThatFrame) {
    Launch(true);
    // Any save made during the launch is removed, so a file found at the end was written after
    // this point.
    GameState::ME->ClearSaves();
    ASSERT_FALSE(fs::exists(SaveFile()));
    const int before = inventory().AmountOf(ItemType::credits);
    Keys(true, true);
    StepFrames(20);
    ASSERT_TRUE(Shown());
    cheats().AddCredits();
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), before + 100000);
    // The grant only asks for a save; the file is written as the frame runs, so one frame has to
    // pass before it is looked for.
    StepFrames(1);
    EXPECT_TRUE(fs::exists(SaveFile()));
}

TEST_F(CheatsTest, AddLootboxFillsSlotsThenChangesNothing) {
    Launch(true);
    auto& slots = *GameState::profile->lootboxes;
    auto& crates = *GameState::LootboxManager;
    int added = 0;
    // The limit of 10 ends the loop if the slots never fill up. The count is then compared with
    // the four slots expected.
    while (slots.lootboxSlotAvailable() && added < 10) {
        const int position = crates.cyclePosition;
        cheats().AddLootbox();
        // Checks only that the position moved, so the test does not depend on the size of the step
        // or on where it wraps.
        EXPECT_NE(crates.cyclePosition, position);
        ++added;
    }
    EXPECT_EQ(added, 4);
    const int position = crates.cyclePosition;
    GameState::profileSaveOnLateUpdateRequired = false;
    cheats().AddLootbox();
    // With the slots full a save is still requested, but the crate position stays put, so no crate
    // of the cycle is lost.
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    EXPECT_EQ(crates.cyclePosition, position);
}

TEST_F(CheatsTest, OpenCrateOpensThePickOneScreenWithItsThreeChoices) {
    Launch(true);
    cheats().Show();
    StepFrames(2);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(cheats().openLootboxButton->interactable());
    // Fires the click event directly, without a pointer, which is why the button's interactable
    // state is checked separately above.
    cheats().openLootboxButton->onClick.Invoke();
    StepFrames(30);
    ASSERT_TRUE(UI::OpenLootbox);
    EXPECT_EQ(ScreenBase::currentScreen(), UI::OpenLootbox.get());
    EXPECT_TRUE(UI::OpenLootbox->pickMode());
    const auto& items = UI::OpenLootbox->items().items;
    // Fatal, because the loop below indexes three entries.
    ASSERT_EQ(items.size(), 3u);
    const ItemType expected[] = {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].itemType, expected[i]);
        EXPECT_EQ(items[i].amount, CheatsScreen::kOpenLootboxShards);
    }
}

// The grants are laid out as a grid of buttons; the panel's own body is no cell of it (it drew as a
// blank button before REFILL ENERGY and left the panel its rim's colour).
TEST_F(CheatsTest, TheGrantsPanelKeepsItsBodyOutOfTheButtonGrid) {
    Launch(true);
    Keys(true, true);
    StepFrames(20);
    ASSERT_TRUE(Shown());
    // Brings the layout up to date before the rectangles are read.
    Canvas::ForceUpdateCanvases();
    Transform* grants = cheats().transform()->Find("Grants");
    ASSERT_TRUE(grants);
    Transform* body = grants->Find("Body");
    ASSERT_TRUE(body);
    const Rect panel = dynamic_cast<RectTransform*>(grants)->rect();
    const Rect inner = dynamic_cast<RectTransform*>(body)->rect();
    // The body is expected to be 4 units smaller than the panel each way, so a panel 400 wide
    // holds a body 396 wide. A body laid out as a grid cell would take the cell's size instead.
    EXPECT_NEAR(inner.width, panel.width - 4, 0.5f);
    EXPECT_NEAR(inner.height, panel.height - 4, 0.5f);
}

TEST_F(CheatsTest, SwitchesAndTheirLabels) {
    Launch(true);
    Keys(true, true);
    StepFrames(20);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(cheats().UIDLabel->text, SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(cheats().fpsStatus->text, "OFF");

    cheats().ToggleFPS();
    EXPECT_EQ(cheats().fpsStatus->text, "ON");
    StepFrames(2);
    // The frame-rate strip is recognised by its object name together with part of its text,
    // because the numbers in that text vary. The two frames before this give it time to appear and
    // fill in.
    bool strip = false;
    for (Text* t : Object::FindObjectsOfType<Text>())
        strip |= t->gameObject()->name == "Label" && t->text.find(" ms average, ") != std::string::npos;
    EXPECT_TRUE(strip);

    cheats().ToggleShowDebugInfo();
    EXPECT_TRUE(GameState::showDebugInfo);
    EXPECT_EQ(cheats().debugInfoModeStatus->text, "ON");
    // Switched back, since the flag belongs to GameState and not to the screen.
    cheats().ToggleShowDebugInfo();

    cheats().ToggleDemoMode();
    EXPECT_EQ(cheats().demoModeStatus->text, "ON");
    // Clearing the preferences while demo mode is on must undo all three traces of it: the flag,
    // the label and the stored key.
    cheats().ClearPlayerPrefs();
    EXPECT_FALSE(GameState::IsDemoMode);
    EXPECT_EQ(cheats().demoModeStatus->text, "OFF");
    EXPECT_FALSE(PlayerPrefs::HasKey(GameState::kDemoModePref));

    // Overwritten first, so the check cannot pass on an identifier that was already there.
    Clipboard::Set("");
    cheats().CopyUIDToClipboard();
    EXPECT_EQ(Clipboard::Get(), SystemInfo::deviceUniqueIdentifier());

    ASSERT_TRUE(cheats().vivadovi && cheats().challenges);
    EXPECT_TRUE(cheats().unlockGameModesButton->interactable());
    cheats().UnlockGameModes();
    EXPECT_EQ(cheats().vivadovi->levelUnlocked, 0);
    EXPECT_EQ(cheats().challenges->levelUnlocked, 0);

    EXPECT_TRUE(cheats().showConsoleButton->interactable());

    // A look at the layout, when asked for (GRIMWARD_DEV_SHOTS=dir).
    if (const char* dir = std::getenv("GRIMWARD_DEV_SHOTS"); dir && Testing::OpenHeadlessView(1280, 720)) {
        // Reached only if the variable is set and the view opens; otherwise the test ends without
        // a picture and without failing.
        RequestShot(std::string(dir) + "/cheats.png");
        Testing::CloseHeadlessView();
    }
}

// UNLOCK GAME MODES on a fresh profile, tapped as a developer would: the world map's Vivadovi then
// opens its screen instead of answering QUARANTINE.
TEST_F(CheatsTest, UnlockGameModesOpensTheVivadoviOnTheMap) {
    Launch(true);
    Keys(true, true);
    StepFrames(20);
    Keys(false, false);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(GameState::Activities && GameState::Activities->vivadovi);
    // The lock is confirmed first, or the check after the tap would prove nothing.
    ASSERT_TRUE(GameState::Activities->vivadovi->locked);
    TapAt(Centre(*cheats().unlockGameModesButton));
    StepFrames(2);
    EXPECT_FALSE(GameState::Activities->vivadovi->locked);

    auto* map = dynamic_cast<GlobalMapScreen*>(UI::Map.get());
    ASSERT_NE(map, nullptr);
    map->Show();
    StepSeconds(0.8);
    ASSERT_TRUE(map->isCurrent());
    ASSERT_TRUE(map->vivadovi);
    EXPECT_FALSE(map->vivadovi->locked());
    StepFrames(2);
    // The map's button stands in world space, so its position goes through the map's own camera to
    // become a screen point. Centre, used for the cheat button, takes the corners as screen
    // positions directly.
    Camera* cam = map->scene->worldSpaceUI->worldCamera.get();
    const Vector3 p = cam->WorldToScreenPoint(map->vivadovi->transform()->position());
    TapAt(Vector2(p.x, p.y));
    StepSeconds(0.8);
    // The cast gives both sides the same pointer type for the comparison.
    EXPECT_EQ(ScreenBase::currentScreen(), static_cast<ScreenBase*>(UI::Vivadovi.get()));
}

TEST_F(CheatsTest, TierTogglesFollowTheRenderTier) {
    Launch(true);
    auto* tiers = RenderPipeline::renderTier();
    ASSERT_NE(tiers, nullptr);
    struct Case {
        int tier, on;
    };
    // The second number is the toggle that should be on. Tiers 9 and -1 have no toggle, and since
    // no index equals -1, every toggle is then expected to be off.
    const Case cases[] = {{5, 5}, {0, 0}, {7, 7}, {9, -1}, {-1, -1}};
    for (const auto& c : cases) {
        tiers->renderTier = RenderTier(c.tier);
        // The tier was changed behind the screen's back, so the toggles have to be set from it
        // again.
        cheats().InitTierToggle();
        for (int i = 0; i < CheatsScreen::kTierCount; ++i)
            EXPECT_EQ(cheats().tierToggles[i]->isOn(), i == c.on) << c.tier << " toggle " << i;
    }
    // A handler takes its toggle's new state. Only true selects the tier; if false did so too,
    // switching a toggle off would override the choice just made.
    cheats().SetTierHigh(true);
    EXPECT_EQ(tiers->renderTier, RenderTier::High);
    EXPECT_EQ(cheats().resolution->text, CheatsScreen::TierLabel(tiers->GetResolutionScale()));
    EXPECT_EQ(CheatsScreen::TierLabel(0.8f), "Tier 0.8");
    EXPECT_EQ(CheatsScreen::TierLabel(1.0f), "Tier 1.0");
    cheats().SetTierLow(false); // an off changes nothing
    EXPECT_EQ(tiers->renderTier, RenderTier::High);
}

TEST_F(CheatsTest, LogConsoleShowsFiltersAndClearsLines) {
    Launch(true);
    ASSERT_NE(UI::Console.get(), nullptr);
    LogViewerConsole& console = *UI::Console;
    EXPECT_FALSE(console.gameObject()->activeSelf());
    EXPECT_FALSE(console.Lines().empty()) << "start-up lines are kept before it is first opened";

    // Drops the start-up lines, so the row and status counts below cover just the three lines that
    // follow.
    console.Clear();
    Debug::Log("plain line");
    Debug::LogWarning("a warning");
    Debug::LogError("an error <b>as written</b>");
    cheats().ShowConsole();
    StepFrames(1);
    ASSERT_TRUE(console.gameObject()->activeInHierarchy());
    ASSERT_EQ(console.drawnRows(), 3);
    const auto rows = console.list->GetComponentsInChildren<Text>();
    // At least three, because the list may hold more texts than the rows drawn, and only the first
    // three are read.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0]->text, "plain line");
    EXPECT_EQ(rows[2]->text, "an error <b>as written</b>");
    // With rich text off, tags in a message appear as typed instead of styling the row.
    EXPECT_FALSE(rows[2]->supportRichText);
    EXPECT_EQ(console.status->text, "1 LOG   1 WARNING   1 ERROR");

    struct Case {
        bool log, warning, error;
        int rows;
    };
    // There is one line of each level, so the rows expected equal the switches left on: hiding
    // plain logs leaves 2. The last row turns everything on again, which the plain lines written
    // below need in order to be drawn.
    const Case cases[] = {
        {false, true, true, 2}, {false, false, true, 1}, {false, false, false, 0}, {true, true, true, 3}};
    for (const auto& c : cases) {
        console.levelToggles[0]->SetIsOn(c.log);
        console.levelToggles[1]->SetIsOn(c.warning);
        console.levelToggles[2]->SetIsOn(c.error);
        StepFrames(1);
        EXPECT_EQ(console.drawnRows(), c.rows) << c.log << c.warning << c.error;
        EXPECT_EQ(int(console.VisibleLines().size()), c.rows);
    }

    // Lines keep arriving while it is open; only the most recent are kept.
    for (size_t i = 0; i < LogViewerConsole::kMaxLines + 20; ++i) Debug::Log("line " + std::to_string(i));
    StepFrames(1);
    const auto lines = console.Lines();
    // Numbering starts at 0, so the last line written is kMaxLines + 19. The list keeps kMaxLines
    // entries, so the three earlier messages and the first 20 of these have been pushed out.
    ASSERT_EQ(lines.size(), LogViewerConsole::kMaxLines);
    EXPECT_EQ(lines.back().message, "line " + std::to_string(LogViewerConsole::kMaxLines + 19));
    EXPECT_EQ(console.drawnRows(), int(LogViewerConsole::kMaxLines));
    EXPECT_FLOAT_EQ(console.scroll->verticalNormalizedPosition(), 0) << "follows the newest line";

    if (const char* dir = std::getenv("GRIMWARD_DEV_SHOTS"); dir && Testing::OpenHeadlessView(1280, 720)) {
        // Replaces the flood of numbered lines with a short mix of levels for the picture.
        console.Clear();
        Debug::Log("Cheats screen opened");
        Debug::LogWarning("Energy refill skipped: cap reached");
        Debug::LogError("cant find timer repeatingEvent");
        for (int i = 0; i < 12; ++i) Debug::Log("frame " + std::to_string(i) + " ok");
        StepFrames(1);
        RequestShot(std::string(dir) + "/console.png");
        Testing::CloseHeadlessView();
    }

    console.Clear();
    // The drawn rows are checked after a frame has passed, as in the earlier steps.
    StepFrames(1);
    EXPECT_EQ(console.drawnRows(), 0);
    EXPECT_TRUE(console.Lines().empty());
    console.Close();
    EXPECT_FALSE(console.gameObject()->activeSelf());
}
