/*
 * Turns the time since the last claim into credits, weapon XP and metal, at per-minute rates that
 * depend on game progress. The same conversion serves callers that pass their own number of
 * minutes. Collect pays out the time gathered so far and restarts the count from now. The only
 * saved state is the claim time; amounts are worked out anew on each request, so a rise in
 * progress also raises the value of time already waited.
 */
#include "game/missions/activities/IdleActivity.h"

#include "engine/core/Clock.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/IGameProgress.h"
#include "game/foundation/Profile.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr float kCreditsBase = 72;
constexpr float kWeaponXPBase = 25;
constexpr float kMetalBase = 0.08f;
constexpr float kMetalPerLevel = 0.02f;

// Rounds down to whole items: at progress 10 credits run at 82 a minute, so 1.5 minutes give 123,
// while metal at 0.08 gives 4 for an hour, not 4.8.
int FloorProduct(float rate, float minutes) {
    return static_cast<int>(std::floor(rate * minutes));
}
} // namespace

IdleActivity::IdleActivity(std::shared_ptr<IGameProgress> gameProgress)
    : m_lastClaimTime(Clock::UtcNow()), m_gameProgress(std::move(gameProgress)) {}

// Without a progress source the rates fall back to their base values.
int IdleActivity::gameProgress() const {
    return m_gameProgress ? m_gameProgress->gameProgress() : 0;
}

float IdleActivity::creditsRate() const {
    return static_cast<float>(gameProgress()) + kCreditsBase;
}
float IdleActivity::weaponXPRate() const {
    return static_cast<float>(gameProgress()) + kWeaponXPBase;
}
float IdleActivity::metalRate() const {
    return std::floor(static_cast<float>(gameProgress()) * kMetalPerLevel / 60.0f) + kMetalBase;
}

Item IdleActivity::GetCreditsReward(float minutes) const {
    return Item(ItemType::credits, FloorProduct(creditsRate(), minutes));
}
Item IdleActivity::GetWeaponXPReward(float minutes) const {
    return Item(ItemType::weaponXP, FloorProduct(weaponXPRate(), minutes));
}
Item IdleActivity::GetMetalReward(float minutes) const {
    return Item(ItemType::metal, FloorProduct(metalRate(), minutes));
}

Item IdleActivity::GetReward(ItemType type, float minutes) const {
    if (type == ItemType::weaponXP) return GetWeaponXPReward(minutes);
    if (type == ItemType::credits) return GetCreditsReward(minutes);
    return Item();
}

int IdleActivity::GetRewardAmount(ItemType type, float minutes) const {
    return GetReward(type, minutes).amount;
}

TimeSpan IdleActivity::timeSinceLastClaim() const {
    return Clock::UtcNow() - m_lastClaimTime;
}

float IdleActivity::minutesSinceLastClaim() const {
    // A clock set back gives negative minutes; income never goes below nothing.
    const double minutes = timeSinceLastClaim().TotalMinutes();
    // The upper bound caps the income: waiting past maxIdleRewardTimeMinutes earns nothing more.
    // It also keeps progress() between 0 and 1.
    return static_cast<float>(std::clamp(minutes, 0.0, static_cast<double>(maxIdleRewardTimeMinutes)));
}

bool IdleActivity::timeLimitReached() const {
    // Uses the raw time, because the clamped minutes could never be greater than the limit.
    return timeSinceLastClaim().TotalMinutes() > maxIdleRewardTimeMinutes;
}

float IdleActivity::progress() const {
    return minutesSinceLastClaim() / maxIdleRewardTimeMinutes;
}

ItemsCollection IdleActivity::GetIdleReward() const {
    // Read once, so all three rewards cover the same span.
    const float minutes = minutesSinceLastClaim();
    ItemsCollection reward;
    reward.Add(GetCreditsReward(minutes));
    reward.Add(GetWeaponXPReward(minutes));
    reward.Add(GetMetalReward(minutes));
    return reward;
}

void IdleActivity::Collect() {
    // The reward must be taken before the claim time moves, or it would be worth almost nothing.
    // The fraction lost in rounding isn't carried into the next claim.
    const ItemsCollection reward = GetIdleReward();
    GameState::profile->inventory->Add(reward);
    m_lastClaimTime = Clock::UtcNow();
    EventManager::TriggerEvent(ZVEvent::IdleRewardCollected);
    EventManager::TriggerEventIdleCollected(ItemType::credits, reward.AmountOf(ItemType::credits));
    // Saved last, so the profile is written with both the new items and the new claim time; either
    // one alone would pay twice or not at all.
    GameState::SaveProfile();
}

JSONNode IdleActivity::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    // A double holds whole numbers exactly only up to 2^53, so a larger tick count is rounded.
    node["lastClaimTime"] = static_cast<double>(m_lastClaimTime.Ticks());
    return node;
}

void IdleActivity::LoadObjectFromJSON(const JSONNode& node) {
    // A missing or impossible claim time reads as the constructor's (now): no free bar of income from a
    // damaged save, and a claim stamped in the future cannot hold income back until that date.
    const DateTime now = Clock::UtcNow();
    const double ticks = node["lastClaimTime"].AsDouble();
    // Both sides of the upper check are doubles, so a claim saved at this very moment rounds the
    // same way and still passes. The bounds also keep the cast below within range, and a value
    // that isn't a number fails them.
    const bool valid =
        ExtMethods::KeyExist(node, "lastClaimTime") && ticks > 0 && ticks <= static_cast<double>(now.Ticks());
    m_lastClaimTime = valid ? DateTime(static_cast<std::int64_t>(ticks), DateTimeKind::Utc) : now;
}

} // namespace Grimward
