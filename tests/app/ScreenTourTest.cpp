// Every screen a player reaches from the hub, opened through the real root: each becomes current and
// logs no error. With $GRIMWARD_TOUR_SHOTS set (and a GL device) each one is also written as a PNG,
// for looking at the game's screens side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/Profile.h"
#include "game/hive/HiveHex.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/Achievement.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/AllEventsScreen.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/missions/ui/WarehouseScreen.h"
#include "game/missions/ui/WikiScreen.h"
#include "game/app/Scenes.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/Tutorial.h"
#include "game/app/UI.h"
#include "tests/support/RootStatics.h"
#include "tests/support/SeasonedProfile.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

// Boots the whole game to the hub before each test and clears what is shared afterwards. The root
// and its screens are reached through statics, so they are forgotten both before and after a test;
// otherwise one test could meet screens left by the last. Graphics are optional: without a device
// the same checks run and only the pictures are dropped.
class ScreenTourTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        const char* dir = std::getenv("GRIMWARD_TOUR_SHOTS");
        // An empty value counts the same as an unset one, because m_shots then stays empty.
        if (dir) m_shots = dir;
        Screen::SetResolution(1920, 1080);
        // The && keeps a plain run away from the graphics device altogether. If a folder is given
        // but no device can be made, m_gl stays false and the tour still runs without pictures.
        // The size matches the resolution set above.
        m_gl = !m_shots.empty() && GraphicsDevice::InitHeadless(1920, 1080);
        if (m_gl) FrameRenderer::Install();
        FrameRenderer::SetRenderOnDemand(true);
        // The folder is chosen first, then the preferences are reloaded, then the game boots, so
        // the boot does not run on preferences held in memory from an earlier test. A failed
        // assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        ASSERT_TRUE(BootToHub());
    }
    void TearDown() override {
        EngineTest::TearDown();
        // This flag outlives the fixture, so it is set to true again for whichever test runs next.
        StoryManager::playOpening = true;
        FrameRenderer::SetRenderOnDemand(false);
        Reset();
        PlayerPrefs::Reload();
        // Undone in the reverse order of SetUp: the renderer goes before the device it was
        // installed on. When m_gl is false neither was set up, so neither is touched.
        if (m_gl) {
            FrameRenderer::Uninstall();
            GraphicsDevice::Shutdown();
        }
    }
    static void Reset() { ForgetRootStatics(); }

    // Does nothing without a device, so callers need no check of their own. With a folder of
    // "shots", the name "hub" gives shots/hub.png. A picture that cannot be written fails the test
    // but lets the tour go on.
    void Shot(const std::string& name) {
        if (!m_gl) return;
        StepFrames(2);
        const auto path = std::filesystem::path(m_shots) / (name + ".png");
        EXPECT_TRUE(FrameRenderer::CaptureScreenshot(path.string())) << path;
    }
    // A player well into act 2: weapons, currencies and the activities the progress unlocks.
    static void SeasonedProfile() {
        // The namespace has to be spelled out: inside the class the plain name finds this member,
        // which takes no arguments and hides the free function.
        Grimward::SeasonedProfile({ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01,
                                   ItemType::w_shotgun01, ItemType::w_smg01});
    }

    std::string m_shots;
    bool m_gl = false;
};

} // namespace

// Opens each stop from the hub, checks it and returns, then starts a campaign run and walks it as
// far as a room's briefing. The hub must be showing before the first stop, as it is the common
// starting point.
TEST_F(ScreenTourTest, EveryScreenFromTheHubOpensCleanly) {
    SeasonedProfile();
    UI::Main->Show();
    StepSeconds(2);
    Shot("hub");
    struct Stop {
        const char* name;
        std::function<void()> open;
        std::function<ScreenBase*()> screen;
    };
    // Turns one of the UI references into a function that looks the screen up when called. The
    // reference is captured, not the pointer, so the lookup gives whatever it holds after the stop
    // has been opened.
    auto as = [](auto& ref) { return [&ref]() -> ScreenBase* { return ref.get(); }; };
    // Each row pairs the picture's name with how to open the screen and how to find it again. The
    // casts reach the Show of the concrete screen class. The lesson looks up the w_assault01
    // weapon, so that type must stay in the list given to SeasonedProfile.
    const Stop stops[] = {
        {"store", [] { dynamic_cast<StoreSimpleScreen*>(UI::Store.get())->Show(); }, as(UI::Store)},
        {"armory", [] { dynamic_cast<ArmoryScreen*>(UI::Armory.get())->Show(); }, as(UI::Armory)},
        {"loadout", [] { UI::EquippedWeapons->Show(); }, as(UI::EquippedWeapons)},
        {"workshop", [] { UI::Merge->Show(); }, as(UI::Merge)},
        {"shipments", [] { dynamic_cast<SummonScreen*>(UI::Summon.get())->Show(); }, as(UI::Summon)},
        {"tasks", [] { UI::Achievements->Show(); }, as(UI::Achievements)},
        {"specials", [] { UI::Specials->Show(); }, as(UI::Specials)},
        {"world_map", [] { dynamic_cast<GlobalMapScreen*>(UI::Map.get())->Show(); }, as(UI::Map)},
        {"tower", [] { UI::Tower->Show(); }, as(UI::Tower)},
        {"vivadovi", [] { UI::Vivadovi->Show(); }, as(UI::Vivadovi)},
        {"challenges", [] { UI::Challenges->Show(); }, as(UI::Challenges)},
        {"warehouse", [] { UI::Warehouse->Show(); }, as(UI::Warehouse)},
        {"codex", [] { UI::Wiki->Show(); }, as(UI::Wiki)},
        {"cargo", [] { dynamic_cast<RavenScreen*>(UI::Raven.get())->Show(); }, as(UI::Raven)},
        {"events", [] { dynamic_cast<AllEventsScreen*>(UI::AllEvents.get())->Show(); }, as(UI::AllEvents)},
        {"weapon_lesson",
         [] { UI::WeaponUpgrade->ShowTutorial(WeaponManager::GetWeapon(ItemType::w_assault01), 1); },
         as(UI::WeaponUpgrade)},
        {"crate_opening", [] { UI::OpenLootbox->Show(ItemsCollection(ItemType::credits, 500)); },
         as(UI::OpenLootbox)},
    };
    for (const Stop& stop : stops) {
        // Taken afresh at each stop and compared for equality, so an error logged by one screen is
        // not charged to the next.
        const size_t errors = log().Count(LogLevel::Error);
        stop.open();
        StepSeconds(2.5);
        ScreenBase* screen = stop.screen();
        // A null screen ends the whole test, since the next line dereferences it; the later
        // expectations only record a failure and let the tour continue.
        ASSERT_TRUE(screen) << stop.name;
        EXPECT_TRUE(screen->isCurrent()) << stop.name << " did not become current";
        EXPECT_EQ(log().Count(LogLevel::Error), errors) << stop.name << " logged an error";
        Shot(stop.name);
        // Only the weapon_lesson stop opens this screen, so the hint is checked there while its
        // page is still up.
        if (screen == UI::WeaponUpgrade.get()) {
            EXPECT_TRUE(UI::Tutorial->WeaponUpgrade->activeInHierarchy()) << "the lesson's hint is up";
        }
        // Going back each time makes the next screen open from the hub, not on top of the previous
        // one.
        UI::Main->Show();
        StepSeconds(1.5);
    }
    EXPECT_FALSE(UI::Tutorial->WeaponUpgrade->activeInHierarchy()) << "the hint went with the page";

    // The campaign's run: the weapon pick, the map and a room's briefing.
    GameState::Activities->campaign->StartMission();
    StepSeconds(2);
    ASSERT_TRUE(UI::TheHive->isCurrent());
    Shot("run_pick");
    TheHiveCombatScreen& run = *UI::TheHive;
    // The popup is deployed only when it is actually up; if it is missing or hidden, the run
    // carries on from the map.
    if (run.weaponSelectionPopup && run.weaponSelectionPopup->gameObject()->activeInHierarchy())
        run.weaponSelectionPopup->Deploy();
    StepSeconds(1.5);
    Shot("run_map");
    // Grid entries may be empty or have no hex, hence both checks before the state is read. The
    // loop stops at the first available tile, so a single room is entered.
    for (const auto& tile : run.hiveGrid->content())
        if (tile && tile->hex() && tile->hex()->state == HiveHexState::Available) {
            tile->Press();
            break;
        }
    StepSeconds(1.5);
    Shot("run_briefing");
}

// The tasks sit below the screens and reach them through the hooks the root fills: every go-to
// button is live from the hub and opens the screen where its task is advanced.
TEST_F(ScreenTourTest, TaskGoToButtonsOpenTheirScreens) {
    SeasonedProfile();
    UI::Main->Show();
    StepSeconds(2);
    // Ids are looked up within one list, so a case has to name its list as well as its id. An id
    // that is not there gives null, which the caller asserts on.
    auto find = [](const AchievementsManager::List& list, int id) -> Achievement* {
        for (const auto& task : list)
            if (task->id == id) return task.get();
        return nullptr;
    };
    auto as = [](auto& ref) { return [&ref]() -> ScreenBase* { return ref.get(); }; };
    struct Case {
        const char* name;
        const AchievementsManager::List& list;
        int id;
        std::function<ScreenBase*()> screen;
    };
    const AchievementsManager& tasks = *GameState::Achievements;
    // The expected screen can be the hub itself, as for the daily campaign task; the other rows
    // lead away from it.
    const Case cases[] = {
        {"daily tower", tasks.dailyAchievements, 3, as(UI::Tower)},
        {"daily challenges", tasks.dailyAchievements, 5, as(UI::Challenges)},
        {"daily vivadovi", tasks.dailyAchievements, 6, as(UI::Vivadovi)},
        {"daily upgrade", tasks.dailyAchievements, 7, as(UI::Armory)},
        {"weapons acquired", tasks.weaponAchievements, 0, as(UI::Summon)},
        {"gold-star rank", tasks.weaponAchievements, 8, as(UI::Merge)},
        {"daily campaign", tasks.dailyAchievements, 1, as(UI::Main)},
    };
    for (const Case& c : cases) {
        Achievement* task = find(c.list, c.id);
        ASSERT_TRUE(task) << c.name;
        // A task with no action defined stops the test before OpenActivity is called, while an
        // action that is merely unavailable is recorded and still tried.
        ASSERT_TRUE(task->actionDefined()) << c.name;
        EXPECT_TRUE(task->actionAvailable()) << c.name;
        task->OpenActivity();
        StepSeconds(2.5);
        ASSERT_TRUE(c.screen()) << c.name;
        EXPECT_TRUE(c.screen()->isCurrent()) << c.name << " did not open its screen";
        // Availability is checked from the hub for each task, so the hub has to be back before the
        // next case.
        UI::Main->Show();
        StepSeconds(1.5);
    }
}
