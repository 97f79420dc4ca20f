/*
 * Holds the season's state and derives tiers and progress from a single point counter, so no
 * separate tier value can drift from it. A track has a reward to claim while its claim count is
 * below currentTier().
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <memory>
#include <vector>

namespace Grimward {

class ZVTimer;

// The season pass: a point per enemy killed, 30 tiers of 60 points, a free and a premium track of
// 31 rewards claimed in order, and a 30-day season that starts everything over.
class BattlepassManager {
public:
    static constexpr int kTotalTiers = 30;
    static constexpr int kPassPointsPerTier = 60;
    // One more than the tiers, because tier 1 is open at 0 points and completing all 30 leads to
    // 31.
    static constexpr int kTrackLength = kTotalTiers + 1;

    std::shared_ptr<ZVTimer> timer;
    Event<> onReset;
    int totalTiers = kTotalTiers;
    int passPointsPerTier = kPassPointsPerTier;
    int passPointsCounter = 0;
    bool premiumRewardsUnlocked = true;
    std::vector<Item> freeRewards;
    std::vector<Item> premiumRewards;
    // Doubles as the index of the next reward in freeRewards, since claims go in order.
    int freeRewardClaimedCount = 0;
    int premiumRewardClaimedCount = 0;

    BattlepassManager();
    ~BattlepassManager();
    BattlepassManager(const BattlepassManager&) = delete;
    BattlepassManager& operator=(const BattlepassManager&) = delete;

    // Counted from 1: 0 to 59 points give tier 1, 60 gives tier 2 and 1800 gives 31.
    int currentTier() const { return passPointsCounter / passPointsPerTier + 1; }
    // Falls back to 0 at each full tier, including the end at 1800.
    int currentTierPoints() const { return passPointsCounter % passPointsPerTier; }
    float currentTierProgress() const { return float(currentTierPoints()) / float(passPointsPerTier); }
    int tiersCompleted() const { return passPointsCounter / passPointsPerTier; }
    // Equality is enough because the points are capped at the total.
    bool completed() const { return tiersCompleted() == totalTiers; }
    int totalPassPoints() const { return totalTiers * passPointsPerTier; }
    float overallProgress() const { return float(passPointsCounter) / float(totalPassPoints()); }
    bool rewardAvailable() const {
        // True at 0 points with nothing claimed, as the first reward of each track needs no kills.
        return freeRewardClaimedCount < currentTier() || premiumRewardClaimedCount < currentTier();
    }

    void EnemyKilled() { AddPoints(1); }
    void AddPoints(int points);
    void FreeRewardClaimed();
    void PremiumRewardClaimed();
    void Reset();
    void debug_add_points(int points);
    void debug_reset();

    // {"challengeTimer", "passPointsCounter", "freeRewardClaimedCount", "premiumRewardClaimedCount",
    //  "premiumRewardsUnlocked"}
    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);

private:
    // Zero means not subscribed; the destructor tests for it.
    EventToken m_killListener = 0;
};

} // namespace Grimward
