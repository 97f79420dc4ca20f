/*
 * Runs the season pass: enemy kills add points, claims advance one counter per track, and the
 * season timer sets it all back to the start. The constructor fills both reward tracks and
 * subscribes to the kill event; the destructor ends that subscription. Claims and the debug calls
 * save the profile, while AddPoints() and Reset() leave saving to others.
 */
#include "game/meta/BattlepassManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ZVTimer.h"

#include <algorithm>

namespace Grimward {

namespace {

Item Shards(int n) {
    return Item(ItemType::rareShards, n);
}
Item Elite(int n) {
    return Item(ItemType::eliteShards, n);
}
Item Crystals(int n) {
    return Item(ItemType::crystals, n);
}

} // namespace

BattlepassManager::BattlepassManager() {
    timer = std::make_shared<DailyTimer>(30, [this] { Reset(); });
    // Both tracks must hold kTrackLength (31) rewards, because the current tier runs from 1 to 31
    // and loaded claim counts are limited to that length.
    freeRewards = {Shards(60),    Shards(20),    Shards(20),    Crystals(100), Shards(60),    Shards(30),
                   Shards(30),    Shards(30),    Crystals(100), Shards(60),    Shards(30),    Shards(30),
                   Shards(30),    Crystals(100), Shards(30),    Shards(30),    Shards(30),    Shards(30),
                   Crystals(200), Shards(40),    Shards(40),    Shards(40),    Shards(40),    Crystals(200),
                   Shards(50),    Shards(50),    Shards(50),    Shards(50),    Crystals(400), Shards(60),
                   Shards(120)};
    premiumRewards = {Crystals(350), Elite(60), Crystals(50),  Elite(10), Crystals(50),  Elite(10),
                      Crystals(50),  Elite(10), Crystals(100), Elite(40), Crystals(100), Elite(10),
                      Crystals(100), Elite(10), Crystals(150), Elite(10), Crystals(150), Elite(10),
                      Crystals(150), Elite(40), Crystals(150), Elite(10), Crystals(200), Elite(10),
                      Crystals(200), Elite(10), Crystals(200), Elite(10), Crystals(200), Elite(60),
                      Crystals(400)};
    passPointsCounter = 0;
    freeRewardClaimedCount = 0;
    premiumRewardClaimedCount = 0;
    premiumRewardsUnlocked = true;
    onReset();
    m_killListener =
        EventManager::StartListening(ZVEvent::EnemyKilled, this, &BattlepassManager::EnemyKilled);
}

BattlepassManager::~BattlepassManager() {
    if (m_killListener) EventManager::StopListening(ZVEvent::EnemyKilled, m_killListener);
}

void BattlepassManager::AddPoints(int points) {
    // Points stay within 0 to 1800 (30 tiers of 60), which keeps currentTier() at 31 or below:
    // 1795 plus 10 stops at 1800. A negative amount takes points away, but not below 0.
    passPointsCounter = std::clamp(passPointsCounter + points, 0, totalPassPoints());
}

void BattlepassManager::FreeRewardClaimed() {
    // Counts the claim without paying it or checking the tier. The caller has to make sure the
    // count is below currentTier() and read the reward at the old count, since the count then
    // points to the next one.
    ++freeRewardClaimedCount;
    GameState::SaveProfile();
}

void BattlepassManager::PremiumRewardClaimed() {
    ++premiumRewardClaimedCount;
    GameState::SaveProfile();
}

void BattlepassManager::Reset() {
    // Points and both claim counts go back together; old claim counts over zero points would block
    // the new season's first rewards. Rewards left unclaimed are lost.
    passPointsCounter = 0;
    freeRewardClaimedCount = 0;
    premiumRewardClaimedCount = 0;
    premiumRewardsUnlocked = true;
    onReset();
}

void BattlepassManager::debug_add_points(int points) {
    AddPoints(points);
    GameState::SaveProfile();
}

void BattlepassManager::debug_reset() {
    Reset();
    GameState::SaveProfile();
}

JSONNode BattlepassManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["challengeTimer"] = timer->GetObjectJSON();
    node["passPointsCounter"] = passPointsCounter;
    node["freeRewardClaimedCount"] = freeRewardClaimedCount;
    node["premiumRewardClaimedCount"] = premiumRewardClaimedCount;
    // Written as a constant, and loading sets the flag to true without reading this key.
    node["premiumRewardsUnlocked"] = true;
    return node;
}

void BattlepassManager::LoadObjectFromJSON(const JSONNode& node) {
    timer->LoadObjectFromJSON(node["challengeTimer"]);
    // Damaged counts are brought into range, so the tier stays within 1 to 31 and the claim
    // counts can catch up with it.
    passPointsCounter = std::clamp(node["passPointsCounter"].AsInt(), 0, totalPassPoints());
    // The limit is the track length, not the current tier. A count above the tier just makes
    // rewardAvailable() false for that track until the points catch up.
    freeRewardClaimedCount = std::clamp(node["freeRewardClaimedCount"].AsInt(), 0, kTrackLength);
    premiumRewardClaimedCount = std::clamp(node["premiumRewardClaimedCount"].AsInt(), 0, kTrackLength);
    premiumRewardsUnlocked = true;
}

} // namespace Grimward
