// The victory and defeat panels of the battle screen.
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/missions/Level.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEnv.h"

namespace Grimward {
namespace {

class BattleResultPanelsTest : public EngineTest {};

TEST_F(BattleResultPanelsTest, DefeatShowsThePageOfHowTheBattleEnded) {
    GameObject* go = GameObject::Create("MissionFailed");
    auto* panel = go->AddComponent<MissionFailedScreen>();
    panel->firstScreen = GameObject::Create("Killed", go->transform());
    panel->firstScreenTimeUp = GameObject::Create("TimeUp", go->transform());
    panel->firstScreenRetreat = GameObject::Create("Retreat", go->transform());
    go->SetActive(false);
    struct Case {
        MissionStatus status;
        GameObject* page;
    };
    const Case cases[] = {{MissionStatus::Killed, panel->firstScreen.get()},
                          {MissionStatus::TimeIsUp, panel->firstScreenTimeUp.get()},
                          {MissionStatus::Retreat, panel->firstScreenRetreat.get()},
                          {MissionStatus::Win, panel->firstScreenRetreat.get()}};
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
    for (const char* uid : {"CA1L2", "challenge1"}) {
        MissionResults results;
        results.level = std::make_shared<Level>(uid, 0, 1, RoomSpeciesList{});
        results.level->name = "Campaign // Act 1 Level 2";
        results.enemiesKilled = 7;
        panel->Init(results);
        EXPECT_EQ(panel->levelName->text, "CAMPAIGN // ACT 1 LEVEL 2");
        EXPECT_EQ(panel->killsCounter->text, "Kills 7");
        EXPECT_EQ(panel->progress->gameObject()->activeSelf(), std::string(uid) == "CA1L2") << uid;
        panel->Dispose();
        EXPECT_FALSE(go->activeSelf());
    }
}

} // namespace
} // namespace Grimward
