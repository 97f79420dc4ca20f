// Every screen and popup the tour reaches, read at two 16:9 sizes, a 4:3 and a 21:9 one: no text
// leaves its box or the screen, none is cut, none lies on another text or on another control's
// button, no button is narrower than its label.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Selectable.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/devtools/CheatsScreen.h"
#include "game/devtools/LogViewerConsole.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/Profile.h"
#include "game/hive/HiveHex.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SummonScreen.h"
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
#include "game/story/StoryManager.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/RootStatics.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

// Overlaps the layout means: each with why it is drawn that way.
const std::vector<IntendedOverlap> kIntendedOverlaps = {
    // {screen ("" for any), path suffix, path suffix, reason}
};

struct Size {
    int w, h;
    const char* name;
};
constexpr Size kSizes[] = {
    {1920, 1080, "1920x1080"}, {1280, 720, "1280x720"}, {1440, 1080, "4:3"}, {2520, 1080, "21:9"}};

class ScreenLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ForgetRootStatics();
        Screen::SetResolution(1920, 1080);
        FrameRenderer::SetRenderOnDemand(true);
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        ASSERT_TRUE(BootToHub());
    }
    void TearDown() override {
        EngineTest::TearDown();
        StoryManager::playOpening = true;
        FrameRenderer::SetRenderOnDemand(false);
        Screen::SetResolution(1920, 1080);
        ForgetRootStatics();
        PlayerPrefs::Reload();
    }
    // A player well into act 2: weapons, currencies and the activities the progress unlocks.
    static void SeasonedProfile() {
        auto& equipped = *GameState::profile->equippedWeapons;
        for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01,
                              ItemType::w_shotgun01, ItemType::w_smg01})
            if (auto weapon = WeaponManager::AddWeapon(type)) equipped.EquipWeapon(weapon);
        auto& inventory = *GameState::profile->inventory;
        inventory.Add(ItemType::yellowEnergy, 40);
        inventory.Add(ItemType::crystals, 3000);
        inventory.Add(ItemType::credits, 50000);
        MainDailyActivity& campaign = *GameState::Activities->campaign;
        for (int i = 0; i < 14; ++i) {
            if (campaign.actCompleted()) campaign.StartNextAct();
            campaign.ForceIncrementProgress();
        }
    }

    // The screen as it stands, at every size; findings are gathered, not stopped at.
    void Read(const std::string& screen) {
        for (const Size& size : kSizes) {
            Screen::SetResolution(size.w, size.h);
            StepFrames(3);
            LayoutCheckOptions options;
            options.intended = &kIntendedOverlaps;
            options.screen = screen;
            for (const LayoutFinding& f : CheckLayout(options))
                m_findings.push_back(screen + " @" + size.name + ": " + f.Describe());
        }
        Screen::SetResolution(1920, 1080);
        StepFrames(2);
    }
    void ExpectNoFindings() {
        std::string all;
        for (const std::string& f : m_findings) all += "  " + f + "\n";
        EXPECT_TRUE(m_findings.empty()) << m_findings.size() << " layout findings:\n" << all;
    }

    std::vector<std::string> m_findings;
};

} // namespace

TEST_F(ScreenLayoutTest, EveryScreenFitsAtEverySize) {
    SeasonedProfile();
    UI::Main->Show();
    StepSeconds(2);
    Read("hub");
    struct Stop {
        const char* name;
        std::function<void()> open;
    };
    const Stop stops[] = {
        {"store", [] { dynamic_cast<StoreSimpleScreen*>(UI::Store.get())->Show(); }},
        {"armory", [] { dynamic_cast<ArmoryScreen*>(UI::Armory.get())->Show(); }},
        {"loadout", [] { UI::EquippedWeapons->Show(); }},
        {"workshop", [] { UI::Merge->Show(); }},
        {"shipments", [] { dynamic_cast<SummonScreen*>(UI::Summon.get())->Show(); }},
        {"tasks", [] { UI::Achievements->Show(); }},
        {"specials", [] { UI::Specials->Show(); }},
        {"world_map", [] { dynamic_cast<GlobalMapScreen*>(UI::Map.get())->Show(); }},
        {"tower", [] { UI::Tower->Show(); }},
        {"vivadovi", [] { UI::Vivadovi->Show(); }},
        {"challenges", [] { UI::Challenges->Show(); }},
        {"warehouse", [] { UI::Warehouse->Show(); }},
        {"codex", [] { UI::Wiki->Show(); }},
        {"cargo", [] { dynamic_cast<RavenScreen*>(UI::Raven.get())->Show(); }},
        {"events", [] { dynamic_cast<AllEventsScreen*>(UI::AllEvents.get())->Show(); }},
        {"crate_opening", [] { UI::OpenLootbox->Show(ItemsCollection(ItemType::credits, 500)); }},
    };
    for (const Stop& stop : stops) {
        stop.open();
        StepSeconds(2.5);
        Read(stop.name);
        UI::Main->Show();
        StepSeconds(1.5);
    }

    // The weapon page, tab by tab.
    UI::WeaponUpgrade->Show(WeaponManager::GetWeapon(ItemType::w_assault01));
    StepSeconds(2.5);
    Read("weapon");
    for (size_t i = 0; i < UI::WeaponUpgrade->tabToggles.size(); ++i) {
        if (!UI::WeaponUpgrade->tabToggles[i]) continue;
        UI::WeaponUpgrade->tabToggles[i]->SetIsOn(true);
        StepSeconds(1);
        Read("weapon tab " + std::to_string(i));
    }
    UI::Main->Show();
    StepSeconds(1.5);

    // A story dialog with two replies.
    UI::StoryDialog->ShowDialog("Barret", "Keep your head down and follow the lights.", "UNDERSTOOD",
                                "WHERE ARE WE GOING?", [] {});
    StepSeconds(2);
    Read("story_dialog");
    UI::Main->Show();
    StepSeconds(1.5);

    // The developer screens.
    if (UI::Cheats) {
        UI::Cheats->Show();
        StepSeconds(2);
        Read("cheats");
        if (UI::Console) {
            UI::Console->Show();
            StepSeconds(1.5);
            Read("console");
            UI::Console->Close();
        }
        UI::Main->Show();
        StepSeconds(1.5);
    }

    // The campaign's run: the weapon pick, the map and a room's briefing.
    GameState::Activities->campaign->StartMission();
    StepSeconds(2);
    ASSERT_TRUE(UI::TheHive->isCurrent());
    Read("run_pick");
    TheHiveCombatScreen& run = *UI::TheHive;
    if (run.weaponSelectionPopup && run.weaponSelectionPopup->gameObject()->activeInHierarchy())
        run.weaponSelectionPopup->Deploy();
    StepSeconds(1.5);
    Read("run_map");
    for (const auto& tile : run.hiveGrid->content())
        if (tile && tile->hex() && tile->hex()->state == HiveHexState::Available) {
            tile->Press();
            break;
        }
    StepSeconds(1.5);
    Read("run_briefing");

    ExpectNoFindings();
}
