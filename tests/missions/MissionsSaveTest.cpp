/*
 * Checks that progress made in the main scene reaches the saved profile document and comes back
 * once the scenes are unloaded and loaded again. The fixture points the data folder at a temporary
 * directory, reloads the preferences and registers the scenes, all before a test launches the main
 * scene. The test changes species, campaign and combat event state, saves, reads the file from
 * disk, then relaunches and looks for the same values in the managers.
 */
#include "tests/support/TestEnv.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/GameState.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/activities/CombatEventsManager.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/SpeciesDB.h"
#include "game/app/Scenes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Grimward {
namespace {

// The real main scene against a temporary data folder, relaunched to read back what it wrote.
class MissionsSaveTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::Reload();
    }

    static void Launch() { SceneManager::LoadSceneNow("Grimward"); }
    static void Relaunch() {
        SceneManager::UnloadAll();
        Launch();
    }
    JSONNode SavedDocument() const {
        // Binary mode keeps the stream from translating line endings, so the parser gets the bytes
        // as they were written.
        std::ifstream in(dataDir() / "profile.bin", std::ios::binary);
        return GrimwardIO::ParseDocumentText(std::string(std::istreambuf_iterator<char>(in), {}), false);
    }
    // An absent key gives keys.size(), which is not less than any other result, so a missing
    // section fails the comparison where it stands on the left.
    static size_t IndexOf(const std::vector<std::string>& keys, const std::string& key) {
        return static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    }
};

TEST_F(MissionsSaveTest, SectionsSurviveARestart) {
    Launch();
    StepFrames(1);
    ASSERT_TRUE(GameState::Species && GameState::Activities && GameState::CombatEvents);

    GameState::Species->ClaimReward(SpeciesDB::Zombie);
    auto& campaign = *GameState::Activities->campaign;
    // These four steps are what gameProgress must read back as 4 after the relaunch, while
    // StartNextAct leads to act 2.
    for (int i = 0; i < 4; ++i) campaign.ForceIncrementProgress();
    campaign.StartNextAct();
    campaign.StartMission();
    auto active = GameState::CombatEvents->GetActiveEvents();
    ASSERT_FALSE(active.empty());
    // The id is copied out because the event has to be looked up again by id after the relaunch.
    const SEID eventID = active.front()->eventID;
    // Just tier 1 is marked, so that after the relaunch tier 1 must read as completed and tier 0
    // must not.
    active.front()->tiers[1]->completed = true;
    GameState::SaveProfile();
    // Half an hour passes without a claim. The idle activity must still count about 30 minutes
    // after the relaunch, which it could not do if loading restarted its timer.
    Clock::Advance(TimeSpan::FromMinutes(30));
    StepFrames(1);

    const JSONNode document = SavedDocument();
    const auto keys = document.Keys();
    // Each section at its place in the document's fixed order.
    const char* order[] = {"species", "combatevents", "profile", "timers", "levels", "saveTimeTicks"};
    // Compares neighbours, so six names give five checks, from species before combatevents to
    // levels before saveTimeTicks.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_LT(IndexOf(keys, order[i]), IndexOf(keys, order[i + 1])) << order[i];
    EXPECT_EQ(document["species"].ToString(0), R"(["Zombie"])");
    EXPECT_EQ(document["levels"]["campaign"]["actIndex"].AsInt(), 2);
    EXPECT_TRUE(document["levels"]["campaign"].HasKey("grid"));
    EXPECT_TRUE(document["combatevents"][ToString(eventID)]["completedTiers"][1].AsBool());

    Relaunch();
    StepFrames(1);
    EXPECT_TRUE(GameState::Species->IsRewardClaimed(SpeciesDB::Zombie));
    EXPECT_FALSE(GameState::Species->IsRewardClaimed(SpeciesDB::Dog));
    const auto& restored = *GameState::Activities->campaign;
    EXPECT_EQ(restored.actIndex, 2);
    EXPECT_EQ(restored.levelIndex, 1);
    ASSERT_TRUE(restored.grid());
    EXPECT_EQ(restored.grid()->uid, "CA2L1");
    EXPECT_EQ(GameState::profile->gameProgress(), 4);
    EXPECT_TRUE(GameState::CombatEvents->GetEvent(eventID)->IsTierCompleted(1));
    EXPECT_FALSE(GameState::CombatEvents->GetEvent(eventID)->IsTierCompleted(0));
    // The tolerance of 0.1 minutes is six seconds, which leaves room for the frames stepped since
    // the clock was advanced.
    EXPECT_NEAR(GameState::Activities->idle->minutesSinceLastClaim(), 30, 0.1);
}

} // namespace
} // namespace Grimward
