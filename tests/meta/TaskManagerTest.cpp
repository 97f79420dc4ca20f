/*
 * Checks AchievementsManager as a whole: the task lists it builds, the events and statistics that
 * feed them, the reward draw, the daily reset and the save section. The tests build a manager
 * where one is needed, drive it through shared events, statistics, the clock or parsed JSON, and
 * then read the counters and flags back. Events are fired while the manager is alive, because its
 * tasks do the counting. List positions and task ids differ, since the ids have gaps, so an index
 * such as dailyAchievements[2] is not an id.
 */
#include "tests/meta/MetaFixture.h"

#include "game/foundation/Utils.h"
#include "game/foundation/ZVTimer.h"
#include "game/meta/Achievement.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ReceivedMail.h"

#include "engine/core/Random.h"

#include <map>
#include <numeric>

namespace Grimward::Testing {
namespace {

class TaskManagerTest : public MetaTest {};

// Returns the total amount paid over all tiers of the task with this id, or -1 when the list has
// no such task. It claims its way through the tiers, so the task is left finished and a second
// call on it would not start from the first tier.
int SumOf(const std::vector<std::shared_ptr<Achievement>>& list, int id,
          std::vector<int>* thresholds = nullptr) {
    for (const auto& task : list) {
        if (task->id != id) continue;
        auto* tiered = dynamic_cast<StatAchievement*>(task.get());
        int total = 0;
        // Walk the tiers by claiming with the statistic pushed past every threshold.
        const int tiers = tiered->tiersCount();
        for (int i = 0; i < tiers; ++i) {
            // Threshold and reward are read before the claim, because ClaimReward moves the task
            // on to its next tier.
            if (thresholds) thresholds->push_back(tiered->targetCount());
            total += tiered->reward().amount;
            tiered->ClaimReward();
        }
        return total;
    }
    return -1;
}

TEST_F(TaskManagerTest, ListsAreBuiltFromTheTables) {
    AchievementsManager tasks;
    auto ids = [](const AchievementsManager::List& list) {
        std::vector<int> out;
        for (const auto& t : list) out.push_back(t->id);
        return out;
    };
    // Daily id 2 and weapon id 4 are gaps in the numbering. That shifts later positions by one:
    // daily position 2 holds id 3, and weapon position 8 holds id 9.
    EXPECT_EQ(ids(tasks.dailyAchievements), (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ids(tasks.weeklyAchievements), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ids(tasks.weaponAchievements),
              (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(ids(tasks.achievements), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(log().Contains("number of levels and rewards count are not equal"));
    EXPECT_EQ(tasks.weaponAchievements[8]->description(), "Promote 1 Weapon(s) to red-star rank");
    EXPECT_EQ(tasks.weaponAchievements[13]->description(), "Promote 1 Weapon(s) to big-star rank");

    // "Complete Stage": 86 tiers falling back from 68 to 52, 86 crystal amounts.
    std::vector<int> stages;
    const int stageCrystals = SumOf(tasks.achievements, 5, &stages);
    ASSERT_EQ(stages.size(), 86u);
    EXPECT_EQ(stages[16], 68);
    EXPECT_EQ(stages[17], 52);
    EXPECT_EQ(stages.back(), 324);
    EXPECT_EQ(stageCrystals, 50 + 5 * 400 + 1200 + 6 * 900 + 6 * 1200);
    EXPECT_EQ(SumOf(tasks.achievements, 3), 5 * 100 + 5 * 200 + 5 * 300 + 12 * 400);
    EXPECT_EQ(SumOf(tasks.achievements, 4), 600 + 28 + 150);
    EXPECT_EQ(SumOf(tasks.weaponAchievements, 15), 2015000 + 4400);
}

TEST_F(TaskManagerTest, DailyTasksShowFromTheirCampaignProgress) {
    AchievementsManager tasks;
    std::map<int, int> shownFrom;
    for (const auto& t : tasks.dailyAchievements) shownFrom[t->id] = t->unlockedAtLevel;
    // Comparing the whole map also fails on a missing or an extra daily task, not just on a wrong
    // level.
    EXPECT_EQ(shownFrom, (std::map<int, int>{{0, 0}, {1, 0}, {3, 6}, {4, 0}, {5, 10}, {6, 8}, {7, 0}}));
}

TEST_F(TaskManagerTest, WeeklyTaskTwoAndDailyTaskZeroFeedEachOther) {
    AchievementsManager tasks;
    auto& daily0 = *tasks.dailyAchievements[0];
    auto& weekly2 = *tasks.weeklyAchievements[2];
    Fire(ZVEvent::CampaignStarted);
    // The started campaign makes this task claimable, and its claim is what both finished-task
    // counters pick up.
    tasks.dailyAchievements[1]->ClaimReward();
    EXPECT_EQ(daily0.counter(), 1);
    EXPECT_EQ(weekly2.counter(), 1);
    // Loading puts the weekly counter straight at 35 instead of making 34 more claims. The claim
    // below then lifts the daily counter from 1 to 2 while the weekly one stays at 35.
    weekly2.LoadObjectFromJSON(JSONNode::Parse(R"({"counter":35})"));
    weekly2.ClaimReward();
    EXPECT_EQ(daily0.counter(), 2) << "the weekly claim counts for the daily task";
    EXPECT_EQ(weekly2.counter(), 35) << "it never counts its own claim";
}

TEST_F(TaskManagerTest, WeightedDrawFollowsTheSeededGenerator) {
    struct Case {
        float r;
        ItemType type;
    };
    // Cumulative weights 60, 100, 120, 130: the first whose running sum exceeds the draw.
    const Case cases[] = {{0, ItemType::credits},    {59.9f, ItemType::credits},
                          {60, ItemType::weaponXP},  {119.9f, ItemType::metal},
                          {120, ItemType::crystals}, {129.9f, ItemType::crystals}};
    const std::vector<Item> items = {Item(ItemType::credits, 100), Item(ItemType::weaponXP, 50),
                                     Item(ItemType::metal, 20), Item(ItemType::crystals, 10)};
    const std::vector<float> weights = {60, 40, 20, 10};
    // A draw equal to a running sum belongs to the next item: 59.9 is below 60 and gives credits,
    // 60 is not and gives weaponXP, and 120 passes the metal sum and gives crystals.
    for (const auto& c : cases)
        EXPECT_EQ(Utils::PickForDraw<Item>(items, weights, c.r).itemType, c.type) << c.r;

    Random::InitState(7);
    std::vector<ItemType> first;
    for (int i = 0; i < 20; ++i) first.push_back(AchievementsManager::RandomReward().itemType);
    // Seeding again with the same value must replay the same 20 rewards, so nothing else may draw
    // from the shared generator between the seed and the loop.
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(AchievementsManager::RandomReward().itemType, first[size_t(i)]);

    std::map<ItemType, int> counts;
    for (int i = 0; i < 13000; ++i) ++counts[AchievementsManager::RandomReward().itemType];
    // Weights of 60 and 10 out of 130 predict 13000 * 60 / 130 = 6000 credits and 13000 * 10 / 130
    // = 1000 crystals. The margins allow for random spread, and the fixed seed keeps the result
    // the same from run to run.
    EXPECT_NEAR(counts[ItemType::credits], 6000, 300);
    EXPECT_NEAR(counts[ItemType::crystals], 1000, 150);
}

TEST_F(TaskManagerTest, FiveDaysClosedGiveOneResetAndOneLoginMail) {
    JSONNode saved;
    {
        // The inner scope ends the first manager before the second is built, so the progress
        // reaches the second one through the saved JSON.
        AchievementsManager tasks;
        Fire(ZVEvent::CampaignStarted);
        saved = tasks.GetObjectJSON();
    }
    Clock::SetFixed(At(15, 9));
    AchievementsManager tasks;
    int resets = 0;
    // The listener is attached before the load, so a reset raised during loading would be counted
    // as well.
    tasks.onDailyRefresh.Add([&resets] { ++resets; });
    tasks.LoadObjectFromJSON(saved);
    // Loading a stale save does not reset by itself: the old count is still there until the timers
    // are updated.
    EXPECT_EQ(tasks.dailyAchievements[1]->counter(), 1);
    // Several passes show that the missed days are not replayed one by one: the first overdue
    // update settles them, and later passes find nothing due.
    for (int pass = 0; pass < 5; ++pass) updater->UpdateTimers();
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(Mail::messagesCount(), 1);
    const auto& mail = *Mail::mailBox()[0]->mailMessage;
    EXPECT_EQ(mail.title, "Daily Login Reward");
    EXPECT_EQ(mail.message, "Dear Hero,\nPlease collect your Daily Reward below!");
    EXPECT_EQ(mail.reward, Item(ItemType::rareShards, 20));
    EXPECT_EQ(mail.expireInDays, 1);
    EXPECT_FALSE(mail.special);
    EXPECT_EQ(tasks.dailyAchievements[1]->counter(), 0);
    // The next daily reset is the midnight after the current time on the 15th, not the one after
    // the saved day. The weekly timer is not yet due and keeps its date on the 17th.
    EXPECT_EQ(tasks.dailytimer->invokeTime(), At(16, 0));
    EXPECT_EQ(tasks.weeklytimer->invokeTime().Ticks(), At(17, 0).Ticks())
        << "weekly: 7 days after its set day";
}

TEST_F(TaskManagerTest, UnknownIdsAreSkippedAndMissingTasksKeepTheirBuiltState) {
    AchievementsManager tasks;
    // This event counts for the daily task with id 3, at position 2. It is fired before the load
    // so that the task has progress the save does not mention.
    Fire(ZVEvent::TowerStarted);
    tasks.LoadObjectFromJSON(JSONNode::Parse(
        R"({"daily":[{"id":2,"counter":1},{"id":1,"counter":1,"finished":true},{"id":99,"counter":4}],
            "weapon":[{"id":4,"initialCounter":9}]})"));
    // Saved entries are matched by id, not by position: id 1 takes its state, while ids 2 and 99
    // and weapon id 4 match no task and are dropped without a critical log line.
    EXPECT_TRUE(tasks.dailyAchievements[1]->finished);
    EXPECT_EQ(tasks.dailyAchievements[2]->counter(), 1) << "task 3 keeps what it counted";
    EXPECT_EQ(tasks.dailyAchievements[0]->counter(), 0);
    EXPECT_FALSE(log().Contains("CRITICAL"));
}

TEST_F(TaskManagerTest, SectionRoundTrips) {
    AchievementsManager tasks;
    Fire(ZVEvent::IdleRewardCollected);
    Statistic::Add("spend_crystals", 300);
    const JSONNode saved = tasks.GetObjectJSON();
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"daily", "weekly", "weapon", "achievements",
                                                      "dailyTimer", "weeklyTimer"}));
    AchievementsManager again;
    again.LoadObjectFromJSON(saved);
    // Comparing the full text covers the timers and key order too, so a value that is saved but
    // not restored shows up here.
    EXPECT_EQ(again.GetObjectJSON().ToString(), saved.ToString());
    EXPECT_EQ(again.weeklyAchievements[0]->counter(), 300);
}

TEST_F(TaskManagerTest, RewardFlagsFollowTheLists) {
    AchievementsManager tasks;
    EXPECT_FALSE(tasks.rewardAvailable());
    // Five acquired weapons make a weapon task claimable, which is enough to raise the combined
    // flag while the daily flag stays down.
    Statistic::Add("weapons_acquired", 5);
    EXPECT_TRUE(tasks.weaponRewardAvailable());
    EXPECT_FALSE(tasks.dailyRewardAvailable());
    EXPECT_TRUE(tasks.rewardAvailable());
    Fire(ZVEvent::ChallengeStarted, 2);
    EXPECT_TRUE(tasks.dailyRewardAvailable()) << "a task hidden by campaign progress counts too";
}

} // namespace
} // namespace Grimward::Testing
