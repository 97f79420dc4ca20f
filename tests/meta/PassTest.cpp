/*
 * Checks a season pass of 31 reward slots per track. Points come from kills or direct grants, and
 * tier, tier progress and completion are all derived from that one counter, while separate claim
 * counts per track decide whether a reward is still waiting. Loading clamps saved counts into
 * range, and the season timer clears the progress once it runs out. The timer part moves the clock
 * by hand and then calls the updater.
 */
#include "tests/meta/MetaFixture.h"

#include "game/foundation/ZVTimer.h"
#include "game/meta/BattlepassManager.h"

namespace Grimward::Testing {
namespace {

class PassTest : public MetaTest {};

TEST_F(PassTest, DerivedValuesByPoints) {
    struct Case {
        int points, tier, tierPoints, completedTiers;
        bool completed;
    };
    // A tier takes 60 points: 1799 is 29 * 60 + 59, so tier 30 is running with 29 tiers behind it.
    // 1800 completes the thirtieth, and tier 31 is the end with no points of its own.
    const Case cases[] = {{0, 1, 0, 0, false},
                          {59, 1, 59, 0, false},
                          {60, 2, 0, 1, false},
                          {1799, 30, 59, 29, false},
                          {1800, 31, 0, 30, true}};
    for (const auto& c : cases) {
        BattlepassManager pass;
        pass.AddPoints(c.points);
        EXPECT_EQ(pass.currentTier(), c.tier) << c.points;
        EXPECT_EQ(pass.currentTierPoints(), c.tierPoints) << c.points;
        EXPECT_EQ(pass.tiersCompleted(), c.completedTiers) << c.points;
        EXPECT_EQ(pass.completed(), c.completed) << c.points;
        // Nothing has been claimed here, so even 0 points leave the tier 1 reward waiting.
        EXPECT_TRUE(pass.rewardAvailable()) << c.points;
        EXPECT_FLOAT_EQ(pass.overallProgress(), float(c.points) / 1800.0f);
    }
}

TEST_F(PassTest, KillsEarnPointsUpToTheSeasonsEnd) {
    BattlepassManager pass;
    // Each kill is worth one point.
    Fire(ZVEvent::EnemyKilled, 61);
    EXPECT_EQ(pass.passPointsCounter, 61);
    EXPECT_FALSE(GameState::profileSaveOnLateUpdateRequired) << "points wait for the next save";
    // 61 + 5000 is cut to 1800, and the kill after it must not push the counter to 1801.
    pass.AddPoints(5000);
    Fire(ZVEvent::EnemyKilled);
    EXPECT_EQ(pass.passPointsCounter, 1800);
}

TEST_F(PassTest, TracksHoldThirtyOneRewards) {
    BattlepassManager pass;
    // One reward for each tier from 1 to 31; the assertion stops the test before index 30 is read
    // from a shorter track.
    ASSERT_EQ(pass.freeRewards.size(), 31u);
    ASSERT_EQ(pass.premiumRewards.size(), 31u);
    EXPECT_EQ(pass.freeRewards[0], Item(ItemType::rareShards, 60));
    EXPECT_EQ(pass.freeRewards[28], Item(ItemType::crystals, 400));
    EXPECT_EQ(pass.freeRewards[30], Item(ItemType::rareShards, 120));
    EXPECT_EQ(pass.premiumRewards[0], Item(ItemType::crystals, 350));
    EXPECT_EQ(pass.premiumRewards[29], Item(ItemType::eliteShards, 60));
    EXPECT_EQ(pass.premiumRewards[30], Item(ItemType::crystals, 400));
    int freeCrystals = 0, premiumCrystals = 0;
    for (const Item& item : pass.freeRewards)
        freeCrystals += item.itemType == ItemType::crystals ? item.amount : 0;
    for (const Item& item : pass.premiumRewards)
        premiumCrystals += item.itemType == ItemType::crystals ? item.amount : 0;
    EXPECT_EQ(freeCrystals, 1100);
    EXPECT_EQ(premiumCrystals, 350 + 150 + 300 + 600 + 800 + 400);
}

TEST_F(PassTest, RewardAvailableUntilBothTracksCatchUp) {
    BattlepassManager pass;
    // 130 is 2 * 60 + 10, so tier 3 is reached and each track has three rewards to claim.
    pass.AddPoints(130);
    for (int i = 0; i < 3; ++i) pass.FreeRewardClaimed();
    // The free track has caught up, but three premium rewards remain.
    EXPECT_TRUE(pass.rewardAvailable());
    for (int i = 0; i < 3; ++i) pass.PremiumRewardClaimed();
    EXPECT_FALSE(pass.rewardAvailable());
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
}

TEST_F(PassTest, SavedCountsAreBroughtIntoRange) {
    struct Case {
        int points, claims, keptPoints, keptClaims;
    };
    // Values above the limits drop to 1800 and 31, negative ones rise to 0, and the last row is in
    // range and must pass unchanged.
    const Case cases[] = {{2500, 40, 1800, 31}, {-5, -2, 0, 0}, {600, 7, 600, 7}};
    for (const auto& c : cases) {
        BattlepassManager pass;
        JSONNode node = JSONNode::Object();
        node["passPointsCounter"] = c.points;
        node["freeRewardClaimedCount"] = c.claims;
        node["premiumRewardClaimedCount"] = c.claims;
        node["premiumRewardsUnlocked"] = false;
        pass.LoadObjectFromJSON(node);
        EXPECT_EQ(pass.passPointsCounter, c.keptPoints) << c.points;
        EXPECT_EQ(pass.freeRewardClaimedCount, c.keptClaims) << c.claims;
        EXPECT_GE(pass.currentTier(), 1);
        EXPECT_LE(pass.currentTier(), 31);
        EXPECT_TRUE(pass.premiumRewardsUnlocked);
    }
}

TEST_F(PassTest, SeasonEndsThirtyDaysAfterItsFirstMidnight) {
    JSONNode saved;
    {
        BattlepassManager pass;
        pass.AddPoints(300);
        pass.FreeRewardClaimed();
        EXPECT_EQ(pass.timer->invokeTime(), At(10, 0).AddDays(30));
        saved = pass.GetObjectJSON();
    }
    // Declared before the manager, because the handler below keeps a reference to it.
    int resets = 0;
    EXPECT_EQ(saved.Keys(),
              (std::vector<std::string>{"challengeTimer", "passPointsCounter", "freeRewardClaimedCount",
                                        "premiumRewardClaimedCount", "premiumRewardsUnlocked"}));
    Clock::SetFixed(At(10, 0).AddDays(31));
    BattlepassManager again;
    again.onReset.Add([&resets] { ++resets; });
    again.LoadObjectFromJSON(saved);
    // Loading alone does not end the season; the saved points stay until the timers are updated.
    EXPECT_EQ(again.passPointsCounter, 300);
    updater->UpdateTimers();
    // The second update shows that one expiry resets the pass just once.
    updater->UpdateTimers();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(again.passPointsCounter, 0);
    EXPECT_EQ(again.freeRewardClaimedCount, 0);
    EXPECT_EQ(again.currentTier(), 1);
}

} // namespace
} // namespace Grimward::Testing
