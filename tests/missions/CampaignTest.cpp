/*
 * Checks what the campaign derives from its position, an act and a level within it: completed
 * count, hard levels, rewards, battle levels and hive runs. StartMission creates a run, held as a
 * grid and reused until it is completed; its onGridCompleted then advances the position and sends
 * a progress event, which EventCounter records. Writing the position fields directly sends no
 * event and does not rebuild the level object, so tests call UpdateLevel before reading it.
 * Winning an act's last level parks the position one past it, until StartNextAct moves on.
 */
#include "game/missions/activities/MainDailyActivity.h"

#include "game/arsenal/RewardContainer.h"
#include "game/hive/DynamicHiveGridConstructor.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/BattleScreens.h"
#include "game/missions/activities/LevelManager.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

// SetProgress writes the two position fields and nothing else, so it can place a campaign anywhere
// without unlocks, events or a new level.
class CampaignTest : public MissionsFixture {
protected:
    // Puts the campaign at the level played after `progress` completed levels.
    void SetProgress(MainDailyActivity& campaign, int progress) {
        int act = 0, level = 0;
        // The lookup counts levels from 1, hence the + 1. Progress 11 asks for level 12; act 1
        // takes 4 of these, which leaves act 2 level 8. A finished act is thus never left waiting:
        // progress 4 gives 2-1, not 1-5.
        campaign.ActLevelFromAbsoluteLevel(progress + 1, act, level);
        campaign.actIndex = act;
        campaign.levelIndex = level;
    }
};

TEST_F(CampaignTest, AbsoluteCountToActAndLevel) {
    MainDailyActivity campaign(Progress());
    struct Case {
        int count;
        const char* text;
    };
    // The rows sit on the act borders. Act 1 has 4 levels, acts 2 to 4 have 20 each and acts 5 to
    // 15 have 40 each: 4 + 60 + 440 = 504.
    const Case cases[] = {{1, "1-1"},   {4, "1-4"},  {5, "2-1"},    {24, "2-20"}, {25, "3-1"},
                          {64, "4-20"}, {65, "5-1"}, {104, "5-40"}, {105, "6-1"}, {504, "15-40"}};
    for (const auto& c : cases)
        EXPECT_EQ(campaign.ActLevelFromAbsoluteLevelAsString(c.count), c.text) << c.count;
}

TEST_F(CampaignTest, ProgressIsTheInverseOfThePosition) {
    MainDailyActivity campaign(Progress());
    EXPECT_EQ(campaign.totalActs(), 15);
    EXPECT_EQ(campaign.totalLevels(), 504);
    // Stops at 503, since SetProgress looks up the level after the completed ones and 504 is the
    // last there is.
    for (int progress = 0; progress < 504; ++progress) {
        SetProgress(campaign, progress);
        // An assert, not an expect, so one slip in the count does not repeat for hundreds of later
        // positions.
        ASSERT_EQ(campaign.totalCompletedLevels(), progress)
            << campaign.actIndex << "-" << campaign.levelIndex;
    }
}

TEST_F(CampaignTest, PositionFigures) {
    MainDailyActivity campaign(Progress());
    struct Case {
        int act, level, progress;
        bool hard, actCompleted;
    };
    // The hard rows are those whose level is a multiple of 4. A level one past the act's count
    // means the act is completed: 1-5 has the same 4 completed levels as 2-1, but only 1-5 is
    // waiting for the next act.
    const Case cases[] = {
        {1, 1, 0, false, false},    {1, 4, 3, true, false},   {1, 5, 4, false, true},
        {2, 1, 4, false, false},    {2, 4, 7, true, false},   {2, 5, 8, false, false},
        {2, 8, 11, true, false},    {2, 21, 24, false, true}, {5, 40, 103, true, false},
        {15, 41, 504, false, true},
    };
    for (const auto& c : cases) {
        campaign.actIndex = c.act;
        campaign.levelIndex = c.level;
        EXPECT_EQ(campaign.totalCompletedLevels(), c.progress) << c.act << "-" << c.level;
        EXPECT_EQ(campaign.isHard(), c.hard) << c.act << "-" << c.level;
        EXPECT_EQ(campaign.actCompleted(), c.actCompleted) << c.act << "-" << c.level;
    }
    // Reads the campaign as the last row left it, at 15-41, so that row has to stay last.
    EXPECT_TRUE(campaign.campaignCompleted());
    EXPECT_FLOAT_EQ(campaign.campaignProgress(), 1.0f);
}

TEST_F(CampaignTest, UserProgressIsTheRootOfTheCompletedFraction) {
    LevelManager hub(NewProfile());
    struct Case {
        int progress;
        float fraction, user;
    };
    // The middle row gives round numbers: 126 / 504 = 0.25, whose root is 0.5. The last row is the
    // highest progress SetProgress can reach.
    const Case cases[] = {{0, 0, 0}, {126, 0.25f, 0.5f}, {504 - 1, 503.0f / 504, std::sqrt(503.0f / 504)}};
    for (const auto& c : cases) {
        SetProgress(*hub.campaign, c.progress);
        EXPECT_FLOAT_EQ(hub.progress(), c.fraction) << c.progress;
        EXPECT_FLOAT_EQ(hub.userProgress(), c.user) << c.progress;
    }
}

TEST_F(CampaignTest, RewardTable) {
    MainDailyActivity campaign(Progress());
    struct Case {
        int n;
        bool hard;
        int credits, weaponXP, metal;
    };
    // The first five rows are fixed amounts. From n = 5 on, credits are 1800 + 10n and weapon XP
    // is 900 plus 20 for each n above 50, both doubled when hard. For n = 60, hard: (1800 + 600) *
    // 2 = 4800 and (900 + 200) * 2 = 2200.
    const Case cases[] = {
        {0, false, 10, 10, 10},    {1, false, 4000, 2000, 20},  {2, false, 2000, 1000, 15},
        {3, true, 4000, 2000, 20}, {4, false, 1000, 500, 10},   {5, false, 1850, 900, 0},
        {11, true, 3820, 1800, 0}, {50, false, 2300, 900, 0},   {51, false, 2310, 920, 0},
        {60, true, 4800, 2200, 0}, {503, false, 6830, 9960, 0},
    };
    for (const auto& c : cases) {
        std::vector<Item> expected{{ItemType::credits, c.credits}, {ItemType::weaponXP, c.weaponXP}};
        // A metal of 0 means the reward has no metal entry at all, so none is expected, not one
        // with a zero amount.
        if (c.metal) expected.emplace_back(ItemType::metal, c.metal);
        EXPECT_EQ(RewardAmounts(*campaign.GetReward(c.n, c.hard)), expected) << c.n;
    }
}

TEST_F(CampaignTest, LevelObjectsOfScriptedAndGeneratedPositions) {
    MainDailyActivity campaign(Progress());
    // The constructor already builds the level for 1-1, so no UpdateLevel is needed yet. This
    // position names a scripted level and carries the hero's protections; the later ones do not.
    auto& level = *campaign.level();
    EXPECT_EQ(level.uid, "CA1L1");
    EXPECT_EQ(level.name, "Campaign // Act 1 Level 1");
    EXPECT_EQ(level.customLevel, "Level1");
    EXPECT_TRUE(level.invincibleHero && level.infiniteAmmo && level.suppressWinScreen);
    EXPECT_EQ(level.roomSpecies, (RoomSpeciesList{{SpeciesDB::Zombie}}));
    EXPECT_FLOAT_EQ(level.enemyHealthScale, 1.1f);

    campaign.actIndex = 2;
    campaign.levelIndex = 1;
    campaign.UpdateLevel();
    EXPECT_EQ(campaign.level()->roomSpecies,
              (RoomSpeciesList{{SpeciesDB::Minigunner}, {SpeciesDB::Dog}, {SpeciesDB::Zombie}}));
    EXPECT_FALSE(campaign.level()->invincibleHero);
    EXPECT_FLOAT_EQ(campaign.level()->timeLimit, 0);

    SetProgress(campaign, 11); // act 2 level 8, hard
    // The profile keeps its own progress, apart from the campaign's position, so it is set to the
    // same 11.
    SetProfileProgress(11);
    campaign.UpdateLevel();
    const auto& hard = *campaign.level();
    EXPECT_EQ(hard.uid, "CA2L8");
    EXPECT_FLOAT_EQ(hard.timeLimit, 23);
    EXPECT_FLOAT_EQ(hard.timeBonus, 7);
    // Health grows by 2.7% for each completed level, here over 11 of them, times a further 1.05.
    EXPECT_FLOAT_EQ(hard.enemyHealthScale, std::pow(1.027f, 11.0f) * 1.05f);
    EXPECT_EQ(hard.roomSpecies.size(), 3u);
    EXPECT_TRUE(hard.customLevel.empty());
    EXPECT_EQ(RewardAmounts(*hard.reward)[0], (Item{ItemType::credits, 3820}));

    // Progress 30 is act 3 level 7, not a hard level, so the time bonus drops back to 0.
    SetProgress(campaign, 30);
    campaign.UpdateLevel();
    EXPECT_FLOAT_EQ(campaign.level()->timeBonus, 0);
}

// Completing a level within an act moves to the next one and reports the new count. Completing
// 2-20 stays in act 2 at level 21 and reports the act, and StartNextAct moves to 3-1 with the
// completed count unchanged at 24.
TEST_F(CampaignTest, StoryStepsAndActEnd) {
    auto progress = Progress();
    MainDailyActivity campaign(progress);
    EventCounter events;
    campaign.ForceIncrementProgress();
    campaign.ForceIncrementProgress();
    EXPECT_EQ(campaign.actIndex, 1);
    EXPECT_EQ(campaign.levelIndex, 3);
    EXPECT_EQ(campaign.totalCompletedLevels(), 2);
    EXPECT_EQ(events.progressUpdates, (std::vector<int>{1, 2}));
    EXPECT_EQ(events.Count(ZVEvent::CampaignLevelCompleted), 2);

    // A jump by plain writes, which adds no event; the next update recorded is therefore the 24 of
    // the step below.
    campaign.actIndex = 2;
    campaign.levelIndex = 20;
    campaign.ForceIncrementProgress();
    EXPECT_EQ(campaign.levelIndex, 21);
    EXPECT_EQ(events.actsCompleted, (std::vector<int>{2}));
    EXPECT_EQ(events.progressUpdates.back(), 24);

    campaign.StartNextAct();
    EXPECT_EQ(campaign.actIndex, 3);
    EXPECT_EQ(campaign.levelIndex, 1);
    EXPECT_EQ(campaign.totalCompletedLevels(), 24);
    // StartNextAct rebuilds the level object itself, without a call to UpdateLevel.
    EXPECT_EQ(campaign.level()->uid, "CA3L1");
    EXPECT_EQ(events.Count(ZVEvent::ChapterCompleted), 1);
}

// The position 15-41 marks the finished campaign, so StartNextAct must leave it alone; an act 16
// does not exist.
TEST_F(CampaignTest, NoActAfterTheLast) {
    MainDailyActivity campaign(Progress());
    campaign.actIndex = 15;
    campaign.levelIndex = 41;
    campaign.StartNextAct();
    EXPECT_EQ(campaign.actIndex, 15);
    EXPECT_EQ(campaign.levelIndex, 41);
}

TEST_F(CampaignTest, AFinishedActStartsNoRun) {
    int shown = 0;
    // Counts how often a run's screen would be shown. The hook is static and captures a local, so
    // it is set back to null at the end of the test.
    BattleScreens::hive = [&](std::shared_ptr<TheHiveGrid>) { ++shown; };
    // The act's last level won: the campaign waits for the next act, whatever the act.
    for (int act : {1, 2, 15}) {
        MainDailyActivity campaign(Progress());
        campaign.actIndex = act;
        // One past the last level: 1-5, 2-21 and 15-41.
        campaign.levelIndex = campaign.currentActLevelsCount() + 1;
        EXPECT_TRUE(campaign.actCompleted()) << act;
        campaign.StartMission();
        EXPECT_EQ(campaign.grid(), nullptr) << act;
        EXPECT_EQ(shown, 0) << act;
    }
    BattleScreens::hive = nullptr;
}

TEST_F(CampaignTest, GeneratedRuns) {
    struct Case {
        int progress, length;
        float power, ammoMultiplier;
        int credits;
    };
    // Required power is 50 plus the progress, and the ammo multiplier falls from 1.5 to 1.2 and
    // then stays at 1. Progress 7 is 2-4, a hard level, so it pays (1800 + 70) * 2 = 3740 credits.
    const Case cases[] = {
        {4, 4, 54, 1.5f, 1000}, {5, 5, 55, 1.2f, 1850}, {7, 7, 57, 1, 3740},
        {8, 7, 58, 1, 1880},    {11, 8, 61, 1, 3820},
    };
    for (const auto& c : cases) {
        // A new campaign for each row, because StartMission would hand back a run that is already
        // held.
        MainDailyActivity campaign(Progress());
        SetProgress(campaign, c.progress);
        campaign.StartMission();
        // The cast proves that the run is a generated one and gives access to its length.
        auto grid = std::dynamic_pointer_cast<DynamicHiveGridConstructor>(campaign.grid());
        ASSERT_TRUE(grid) << c.progress;
        EXPECT_EQ(grid->uid,
                  "CA" + std::to_string(campaign.actIndex) + "L" + std::to_string(campaign.levelIndex));
        EXPECT_EQ(grid->length(), c.length) << c.progress;
        EXPECT_FLOAT_EQ(grid->combatManager->requiredDPS, c.power) << c.progress;
        EXPECT_FLOAT_EQ(grid->combatManager->m_ammoMultiplier, c.ammoMultiplier) << c.progress;
        EXPECT_EQ(RewardAmounts(*grid->reward)[0], (Item{ItemType::credits, c.credits})) << c.progress;
    }
}

// Act 1 runs have rules of their own: 1-3 brings five weapon slots already filled in by the run
// and turns perks off, while 1-4 keeps the invincibility but leaves the choice of weapons open.
// The 1-3 run pays 100 and 100, not the amounts GetReward gives for two completed levels.
TEST_F(CampaignTest, TutorialRuns) {
    MainDailyActivity campaign(Progress());
    campaign.levelIndex = 3;
    campaign.StartMission();
    auto basic = campaign.grid();
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->uid, "CA1L3");
    EXPECT_EQ(basic->name, "Campaign // Act 1 Level 3");
    EXPECT_TRUE(basic->combatManager->invincibility);
    EXPECT_TRUE(basic->combatManager->disablePerks);
    ASSERT_TRUE(basic->combatManager->equippedWeapons);
    EXPECT_EQ(basic->combatManager->equippedWeapons->size(), 5u);
    EXPECT_EQ(RewardAmounts(*basic->reward),
              (std::vector<Item>{{ItemType::credits, 100}, {ItemType::weaponXP, 100}}));

    // The held run is reused until it is completed.
    campaign.StartMission();
    EXPECT_EQ(campaign.grid(), basic);

    campaign.levelIndex = 4;
    // StartMission would keep the unfinished 1-3 run although the position has changed, so the new
    // one is forced.
    campaign.CreateNewGrid();
    EXPECT_EQ(campaign.grid()->uid, "CA1L4");
    EXPECT_TRUE(campaign.grid()->combatManager->invincibility);
    EXPECT_FALSE(campaign.grid()->combatManager->equippedWeapons);
}

TEST_F(CampaignTest, CompletingTheRunAdvancesOnce) {
    auto progress = Progress();
    MainDailyActivity campaign(progress);
    SetProgress(campaign, 4);
    campaign.StartMission();
    auto grid = campaign.grid();
    const auto level = campaign.level();
    EventCounter events;
    // Calls the callback directly, as the end of a run would, without playing the grid.
    grid->onGridCompleted();
    grid->onGridCompleted(); // unsubscribed by the first
    EXPECT_EQ(campaign.actIndex, 2);
    EXPECT_EQ(campaign.levelIndex, 2);
    EXPECT_EQ(events.progressUpdates, (std::vector<int>{5}));
    // The finished run stays held after the advance.
    EXPECT_EQ(campaign.grid(), grid);
    EXPECT_EQ(campaign.level(), level); // not rebuilt by a run's end
}

// The grid is shared and can live longer than the campaign that created it, so its callback must
// not reach a campaign that has dropped the run or is gone.
TEST_F(CampaignTest, ARunOutlivingTheCampaignCallsNothing) {
    std::shared_ptr<TheHiveGrid> grid;
    {
        MainDailyActivity campaign(Progress());
        SetProgress(campaign, 6);
        campaign.StartMission();
        grid = campaign.grid();
        // A replaced run no longer advances the campaign either.
        campaign.CreateNewGrid();
        // The first run, replaced above, is completed: the count has to stay at 6.
        grid->onGridCompleted();
        EXPECT_EQ(campaign.totalCompletedLevels(), 6);
        grid = campaign.grid();
    }
    // Created after the campaign has been destroyed, so an event it records could come only from
    // the call below.
    EventCounter events;
    grid->onGridCompleted();
    EXPECT_TRUE(events.progressUpdates.empty());
}

// The other way to advance: a battle result given to OnLevelCompleted, with no run involved. A
// loss leaves 9 completed and sends nothing. A win makes it 10 and, unlike the end of a run, also
// rebuilds the level, which becomes 2-7.
TEST_F(CampaignTest, SingleBattleRoad) {
    auto progress = Progress();
    MainDailyActivity campaign(progress);
    SetProgress(campaign, 9);
    EventCounter events;
    MissionResults lost;
    lost.status = MissionStatus::Killed;
    campaign.OnLevelCompleted(lost);
    EXPECT_EQ(campaign.totalCompletedLevels(), 9);
    MissionResults won;
    won.status = MissionStatus::Win;
    campaign.OnLevelCompleted(won);
    EXPECT_EQ(campaign.totalCompletedLevels(), 10);
    EXPECT_EQ(campaign.level()->uid, "CA2L7");
    EXPECT_EQ(events.progressUpdates, (std::vector<int>{10}));
    campaign.StartSelectedLevel(WeaponSet());
    EXPECT_EQ(events.Count(ZVEvent::CampaignStarted), 1);
}

TEST_F(CampaignTest, SaveObjectRoundTrip) {
    auto progress = Progress();
    MainDailyActivity campaign(progress);
    SetProgress(campaign, 30); // act 3 level 7
    campaign.StartMission();
    // Goes through text and back, so that the load reads what a stored save would give and not the
    // nodes built in memory.
    const JSONNode saved = JSONNode::Parse(campaign.GetObjectJSON().ToString(1));
    EXPECT_EQ(saved["actIndex"].AsInt(), 3);
    EXPECT_EQ(saved["levelIndex"].AsInt(), 7);
    ASSERT_TRUE(saved.HasKey("grid"));
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"actIndex", "levelIndex", "grid"}));

    MainDailyActivity restored(progress);
    EventCounter events;
    restored.LoadObjectFromJSON(saved);
    EXPECT_EQ(restored.actIndex, 3);
    EXPECT_EQ(restored.levelIndex, 7);
    ASSERT_TRUE(restored.grid());
    EXPECT_EQ(restored.grid()->uid, "CA3L7");
    // Loading reports the restored progress once, so that listeners learn of it without a level
    // being completed.
    EXPECT_EQ(events.progressUpdates, (std::vector<int>{30}));
    // Compared before the restored run is completed below, since that moves its position on.
    EXPECT_EQ(restored.GetObjectJSON().ToString(1), campaign.GetObjectJSON().ToString(1));

    // The restored run still advances the campaign.
    restored.grid()->onGridCompleted();
    // The callback is not part of the save, so loading has to attach it to the restored run again.
    EXPECT_EQ(restored.levelIndex, 8);
}

TEST_F(CampaignTest, ASavedCompletedRunIsReplacedAtTheNextStart) {
    MainDailyActivity campaign(Progress());
    SetProgress(campaign, 12);
    campaign.StartMission();
    // Sets the flag without calling onGridCompleted, so the position stays at 2-9 while the run
    // counts as finished.
    campaign.grid()->completed = true;
    MainDailyActivity restored(Progress());
    restored.LoadObjectFromJSON(JSONNode::Parse(campaign.GetObjectJSON().ToString(1)));
    ASSERT_TRUE(restored.grid());
    EXPECT_TRUE(restored.grid()->completed);
    EXPECT_TRUE(restored.GetGridWeapons().empty());
    // Holding the old run keeps it alive, so the new one cannot get the same address and the
    // comparison below means something.
    const auto old = restored.grid();
    restored.StartMission();
    EXPECT_NE(restored.grid(), old);
    EXPECT_FALSE(restored.grid()->completed);
}

// A started 1-3 run is left out of the save, and the campaign restored from it holds no run until
// the next start.
TEST_F(CampaignTest, ActOneRunsAreNotSaved) {
    MainDailyActivity campaign(Progress());
    campaign.levelIndex = 3;
    campaign.StartMission();
    const JSONNode saved = campaign.GetObjectJSON();
    EXPECT_FALSE(saved.HasKey("grid"));
    MainDailyActivity restored(Progress());
    restored.LoadObjectFromJSON(saved);
    EXPECT_FALSE(restored.grid());
}

TEST_F(CampaignTest, MissingOrImpossiblePositionsReadAsTheStart) {
    struct Case {
        const char* json;
        int act, level;
    };
    // The act is settled first: outside 1 to 15 it becomes 1. The level is then checked against
    // that act, so 16-3 reads as 1-3. The highest level accepted is one past the act's last, the
    // finished act: 2-21 is kept, while 2-22 falls back to 2-1.
    const Case cases[] = {
        {R"({})", 1, 1},
        {R"({"actIndex": 0, "levelIndex": 0})", 1, 1},
        {R"({"actIndex": 16, "levelIndex": 3})", 1, 3},
        {R"({"actIndex": 2, "levelIndex": -4})", 2, 1},
        {R"({"actIndex": 2, "levelIndex": 22})", 2, 1},
        {R"({"actIndex": 2, "levelIndex": 21})", 2, 21},
        {R"({"actIndex": 4})", 4, 1},
    };
    for (const auto& c : cases) {
        MainDailyActivity campaign(Progress());
        campaign.LoadObjectFromJSON(JSONNode::Parse(c.json));
        EXPECT_EQ(campaign.actIndex, c.act) << c.json;
        EXPECT_EQ(campaign.levelIndex, c.level) << c.json;
        EXPECT_GE(campaign.totalCompletedLevels(), 0) << c.json;
    }
}

} // namespace
} // namespace Grimward
