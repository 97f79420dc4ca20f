// The victory and defeat panels of the battle screen.
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/missions/Level.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEnv.h"

namespace Grimward {
namespace {

// Adds nothing to EngineTest; it only gives these tests a suite name of their own.
class BattleResultPanelsTest : public EngineTest {};

TEST_F(BattleResultPanelsTest, DefeatShowsThePageOfHowTheBattleEnded) {
    GameObject* go = GameObject::Create("MissionFailed");
    auto* panel = go->AddComponent<MissionFailedScreen>();
    panel->firstScreen = GameObject::Create("Killed", go->transform());
    panel->firstScreenTimeUp = GameObject::Create("TimeUp", go->transform());
    panel->firstScreenRetreat = GameObject::Create("Retreat", go->transform());
    // Starts hidden, so the first row proves that Init opens the panel.
    go->SetActive(false);
    struct Case {
        MissionStatus status;
        GameObject* page;
    };
    // The last row passes Win, a status without a page of its own here, and expects the retreat
    // page: that page is the fallback for anything but Killed and TimeIsUp.
    const Case cases[] = {{MissionStatus::Killed, panel->firstScreen.get()},
                          {MissionStatus::TimeIsUp, panel->firstScreenTimeUp.get()},
                          {MissionStatus::Retreat, panel->firstScreenRetreat.get()},
                          {MissionStatus::Win, panel->firstScreenRetreat.get()}};
    // One panel serves all the rows, so Init must also hide the page that the row before it
    // showed. The inner loop checks that exactly one page is active.
    for (const Case& c : cases) {
        MissionResults results;
        results.status = c.status;
        panel->Init(results);
        EXPECT_TRUE(go->activeSelf());
        for (GameObject* page :
             {panel->firstScreen.get(), panel->firstScreenTimeUp.get(), panel->firstScreenRetreat.get()})
            EXPECT_EQ(page->activeSelf(), page == c.page) << int(c.status) << " " << page->name;
    }
}

TEST_F(BattleResultPanelsTest, VictoryNamesTheLevelCountsKillsAndShowsProgressOnlyForTheCampaign) {
    GameObject* go = GameObject::Create("MissionSuccessful");
    auto* panel = go->AddComponent<MissionSuccessfulScreen>();
    panel->levelName = GameObject::Create("Name", go->transform())->AddComponent<Text>();
    panel->killsCounter = GameObject::Create("Kills", go->transform())->AddComponent<Text>();
    panel->progress = GameObject::Create("Progress", go->transform())->AddComponent<Text>();
    // The campaign level comes first, so the second round shows that Init hides a progress label
    // that was visible before.
    for (const char* uid : {"CA1L2", "challenge1"}) {
        MissionResults results;
        results.level = std::make_shared<Level>(uid, 0, 1, RoomSpeciesList{});
        // Mixed case on purpose: the panel is expected to show the name in capitals.
        results.level->name = "Campaign // Act 1 Level 2";
        results.enemiesKilled = 7;
        panel->Init(results);
        EXPECT_EQ(panel->levelName->text, "CAMPAIGN // ACT 1 LEVEL 2");
        EXPECT_EQ(panel->killsCounter->text, "Kills 7");
        EXPECT_EQ(panel->progress->gameObject()->activeSelf(), std::string(uid) == "CA1L2") << uid;
        // Closes the panel between the rounds, so the next Init has to open it again.
        panel->Dispose();
        EXPECT_FALSE(go->activeSelf());
    }
}

// A hive room's result names the run it was fought in; every other battle keeps its level's name.
TEST_F(BattleResultPanelsTest, VictoryTitleNamesTheModeOfAHiveRoom) {
    struct Case {
        const char* uid;
        const char* level;
        const char* run;
        const char* title;
    };
    // For a hive room the title is the run's name followed by the last part of the level's name:
    // "The Hive // Room 3" in "Argent Tower // Floor 12" gives "ARGENT TOWER // FLOOR 12 // ROOM
    // 3". With an empty run the level's name stays whole. The BaseViravLevel row has a run too and
    // ignores it, because its uid is not a hive room's.
    const Case cases[] = {
        {"TheHiveLevel3", "The Hive // Room 3", "Argent Tower // Floor 12", "ARGENT TOWER // FLOOR 12 // ROOM 3"},
        {"TheHiveLevel5", "The Hive // Final Room", "Campaign // Act 1 Level 4",
         "CAMPAIGN // ACT 1 LEVEL 4 // FINAL ROOM"},
        {"TheHiveLevel2", "The Hive // Room 2", "Vivadovi // Gate 2/9", "VIVADOVI // GATE 2/9 // ROOM 2"},
        {"TheHiveLevel1", "The Hive // Room 1", "", "THE HIVE // ROOM 1"},
        {"BaseViravLevel", "Base Virav // Level 3", "Argent Tower // Floor 12", "BASE VIRAV // LEVEL 3"},
        {"CA1L2", "Campaign // Act 1 Level 2", "", "CAMPAIGN // ACT 1 LEVEL 2"},
    };
    // Title is a static function of three strings, so the rows need no panel object.
    for (const Case& c : cases)
        EXPECT_EQ(MissionSuccessfulScreen::Title(c.uid, c.level, c.run), c.title) << c.uid << " in " << c.run;
}

} // namespace
} // namespace Grimward
