/*
 * Exercises single tasks without the manager. An event task counts firings up to a target, while a
 * tiered task derives its progress from a shared statistic minus a stored starting value and moves
 * through thresholds claim by claim. The tests build a task, feed it events, statistics or saved
 * JSON, then claim or reset it and read back its state, its texts and the inventory. Statistics
 * persist between tasks within a test, so a later task sees what was added before it.
 */
#include "tests/meta/MetaFixture.h"

#include "game/foundation/Utils.h"
#include "game/meta/Achievement.h"

#include <climits>
#include <memory>

namespace Grimward::Testing {
namespace {

class TaskModelTest : public MetaTest {};

// Placeholder reward for the tests that do not check what is paid.
const Item kShard(ItemType::armyShards, 1);

TEST_F(TaskModelTest, EventTaskCountsFiringsUpToItsTarget) {
    struct Case {
        int target, firings, counter;
        bool claimable;
    };
    // Extra firings are dropped at the target: nine firings against a target of 5 leave the
    // counter at 5, and reaching the target is what makes the task claimable.
    const Case cases[] = {
        {1, 0, 0, false}, {1, 1, 1, true}, {1, 5, 1, true}, {5, 4, 4, false}, {5, 9, 5, true}};
    for (const auto& c : cases) {
        // A fresh task per case keeps the firings of earlier cases out of its count.
        EventAchievement task(0, "Start campaign battle", ZVEvent::CampaignStarted, c.target, kShard);
        Fire(ZVEvent::CampaignStarted, c.firings);
        EXPECT_EQ(task.counter(), c.counter) << c.target << "/" << c.firings;
        EXPECT_EQ(task.achievementUnlocked(), c.claimable) << c.target << "/" << c.firings;
    }
}

TEST_F(TaskModelTest, EventTaskLoadedAtItsTargetAndResetCountsAfresh) {
    EventAchievement task(4, "Collect idle reward two times", ZVEvent::IdleRewardCollected, 2, kShard);
    // The saved count already equals the target of 2, so the task is claimable with no event
    // fired, and the three firings below cannot push it past 2.
    task.LoadObjectFromJSON(JSONNode::Parse(R"({"id":4,"counter":2,"finished":false})"));
    EXPECT_TRUE(task.achievementUnlocked());
    Fire(ZVEvent::IdleRewardCollected, 3);
    EXPECT_EQ(task.counter(), 2);

    task.ClaimReward();
    Fire(ZVEvent::IdleRewardCollected);
    EXPECT_EQ(task.counter(), 2) << "a finished task counts nothing";
    EXPECT_FALSE(task.achievementUnlocked());

    // Reset clears both the finished mark and the counter, so the next firing gives 1 rather than
    // 3.
    task.Reset();
    EXPECT_FALSE(task.finished);
    Fire(ZVEvent::IdleRewardCollected);
    EXPECT_EQ(task.counter(), 1);
    // The target and the event are not part of the saved state; they come from the constructor, so
    // a loaded task must be built with the right ones first.
    EXPECT_EQ(task.GetObjectJSON().ToString(), R"({"id":4,"counter":1,"finished":false})");
}

TEST_F(TaskModelTest, EventClaimRaisesOneDailyFinishedAndPays) {
    int raised = 0;
    EventManager::StartListening(ZVEvent::DailyAchievementFinished, [&raised] { ++raised; });
    EventAchievement task(7, "Upgrade Your Weapon Once", ZVEvent::WeaponUpgraded, 1,
                          Item(ItemType::metal, 20));
    Fire(ZVEvent::WeaponUpgraded);
    // The claim both returns the item and adds it to the inventory. The return value describes the
    // payment, and a caller that added it again would pay twice.
    const Item paid = task.ClaimReward();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(paid, Item(ItemType::metal, 20));
    EXPECT_EQ(inventory().AmountOf(ItemType::metal), 20);
    EXPECT_TRUE(task.finished);
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
}

TEST_F(TaskModelTest, TieredTaskClaimsEachPassedThresholdInTurn) {
    StatAchievement task(0, "Acquire {0} weapons", "weapons_acquired", {5, 6, 10, 20},
                         Utils::CreateItemArray(ItemType::weaponXP, std::vector<int>{500, 1000, 2000, 5000}));
    // A statistic of 12 passes 5, 6 and 10 but not 20, so three claims are open at once. They are
    // still taken one tier at a time, and together they pay 500 + 1000 + 2000 = 3500.
    Statistic::Add("weapons_acquired", 12);
    struct Step {
        const char* text;
        int paid;
    };
    const Step steps[] = {
        {"Acquire 5 weapons", 500}, {"Acquire 6 weapons", 1000}, {"Acquire 10 weapons", 2000}};
    for (const auto& step : steps) {
        EXPECT_EQ(task.description(), step.text);
        ASSERT_TRUE(task.achievementUnlocked()) << step.text;
        EXPECT_EQ(task.ClaimReward().amount, step.paid);
    }
    EXPECT_EQ(task.description(), "Acquire 20 weapons");
    // Claims do not use up progress: the counter still shows the full 12 against the next
    // threshold.
    EXPECT_EQ(task.counter(), 12);
    EXPECT_FALSE(task.achievementUnlocked());
    EXPECT_EQ(inventory().AmountOf(ItemType::weaponXP), 3500);

    // This brings the statistic to exactly 20, which shows that meeting a threshold is enough and
    // it need not be exceeded.
    Statistic::Add("weapons_acquired", 8);
    EXPECT_EQ(task.ClaimReward().amount, 5000);
    EXPECT_TRUE(task.finished) << "the last tier finishes the task";
    EXPECT_FALSE(task.achievementUnlocked());
    // After the last claim the tier index stays at 3, the last valid one, so the threshold and
    // reward of a finished task can still be read.
    EXPECT_EQ(task.targetCount(), 20);
    EXPECT_EQ(task.reward().amount, 5000);
    EXPECT_EQ(task.claimedLevel(), 3);
}

TEST_F(TaskModelTest, TieredTaskCountsFromItsInitialCounterAndReset) {
    StatAchievement task(0, "Spend {0} crystals", "spend_crystals", {1500}, {Item(ItemType::crystals, 50)});
    Statistic::Add("spend_crystals", 100);
    task.LoadObjectFromJSON(JSONNode::Parse(R"({"id":0,"initialCounter":40,"claimedLevels":0})"));
    // Progress is the statistic minus the saved start, 100 - 40 = 60. Reset moves the start up to
    // the present statistic of 100, which brings progress to 0 without touching the statistic
    // itself.
    EXPECT_EQ(task.counter(), 60);
    task.Reset();
    EXPECT_EQ(task.counter(), 0);
    EXPECT_EQ(task.GetObjectJSON().ToString(),
              R"({"id":0,"initialCounter":100,"claimedLevels":0,"finished":false})");
}

TEST_F(TaskModelTest, SavedInitialCounterOutOfRangeNeverOverflowsTheProgress) {
    struct Case {
        const char* initial;
        int counter;
    };
    // Negative starts and non-numbers count as 0, so 100 - INT_MIN, which would overflow, is never
    // computed. Values that are too large are held at INT_MAX, where 100 - INT_MAX still fits in
    // an int.
    const Case cases[] = {{"-2147483648", 100}, {"-1", 100}, {"2147483647", 100 - INT_MAX},
                          {"1e30", 100 - INT_MAX}, {"\"x\"", 100}, {"40", 60}};
    Statistic::Add("spend_crystals", 100);
    for (const Case& c : cases) {
        StatAchievement task(0, "Spend {0} crystals", "spend_crystals", {1500}, {Item(ItemType::crystals, 50)});
        // The value is pasted in as raw JSON text so that the cases can include a quoted string
        // and a number no int can hold.
        task.LoadObjectFromJSON(
            JSONNode::Parse(std::string(R"({"id":0,"initialCounter":)") + c.initial + R"(,"claimedLevels":0})"));
        EXPECT_EQ(task.counter(), c.counter) << c.initial;
    }
}

TEST_F(TaskModelTest, ThresholdTexts) {
    struct Case {
        bool campaign;
        int threshold;
        const char* text;
    };
    // Campaign thresholds are running level numbers. The first act has 4 levels and the second 20,
    // so 5 becomes 2-1, 24 becomes 2-20 (24 - 4) and 25 opens act 3.
    const Case cases[] = {{false, 1500, "Spend 1,500 crystals"}, {false, 20000, "Spend 20K crystals"},
                          {true, 5, "Complete Stage 2-1"},       {true, 4, "Complete Stage 1-4"},
                          {true, 24, "Complete Stage 2-20"},     {true, 25, "Complete Stage 3-1"}};
    for (const auto& c : cases) {
        // Both kinds are held by a base pointer, so the stage text must come out even when the
        // caller knows the task as a StatAchievement.
        std::unique_ptr<StatAchievement> task;
        if (c.campaign)
            task = std::make_unique<CampaignProgressAchievement>(
                0, "Complete Stage {0}", "campaign_level_completed", std::vector<int>{c.threshold},
                std::vector<Item>{kShard});
        else
            task =
                std::make_unique<StatAchievement>(0, "Spend {0} crystals", "spend_crystals",
                                                  std::vector<int>{c.threshold}, std::vector<Item>{kShard});
        EXPECT_EQ(task->description(), c.text);
    }
}

TEST_F(TaskModelTest, SavedTierIndexIsKeptWithinTheTiers) {
    struct Case {
        int saved, tier;
        bool finished;
    };
    // With three tiers the last index is 2. A saved 2 means the last tier is still to be claimed,
    // while 7 lies past the end and gives index 2 with the task finished; -1 is raised to 0.
    const Case cases[] = {{-1, 0, false}, {0, 0, false}, {2, 2, false}, {7, 2, true}};
    for (const auto& c : cases) {
        StatAchievement task(1, "Earn {0} crystals", "earn_crystals", {2000, 3000, 4000},
                             Utils::CreateItemArray(ItemType::crystals, std::vector<int>{50, 60, 70}));
        // The node carries no finished key, so in the last case the finished state has to follow
        // from the tier number alone.
        JSONNode node = JSONNode::Object();
        node["claimedLevels"] = c.saved;
        task.LoadObjectFromJSON(node);
        EXPECT_EQ(task.claimedLevel(), c.tier) << c.saved;
        EXPECT_EQ(task.finished, c.finished) << c.saved;
        EXPECT_EQ(task.targetCount(), 2000 + 1000 * c.tier) << c.saved;
    }
}

TEST_F(TaskModelTest, MismatchedTablesAreLogged) {
    // Two thresholds against one reward: the constructor reports the mismatch, and the message
    // names the task by its raw text with {0} unfilled.
    StatAchievement task(0, "Acquire {0} weapons", "weapons_acquired", {1, 2}, {kShard});
    EXPECT_TRUE(
        log().Contains("Achievement Acquire {0} weapons: number of levels and rewards count are not equal"));
}

} // namespace
} // namespace Grimward::Testing
