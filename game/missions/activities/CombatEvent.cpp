/*
 * Holds one timed event: its date window, its three tiers and the artwork shown for it. The
 * constructor labels the tiers, but the window is only set by InitStartDate, so the time queries
 * mean nothing before that call. Requests about a tier are checked for range and passed to that
 * tier's settings, which own the run and the completed flag. Only those flags are saved; the dates
 * have to be supplied again on each start.
 */
#include "game/missions/activities/CombatEvent.h"

#include "engine/core/Clock.h"
#include "game/foundation/Price.h"
#include "game/arsenal/RewardContainer.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace Grimward {

CombatEvent::CombatEvent(SEID eventID, std::string name, std::string description, int durationDays,
                         std::array<std::shared_ptr<CombatEventTierSettings>, tiersCount> tiers)
    : eventID(eventID), name(std::move(name)), description(std::move(description)), tiers(std::move(tiers)),
      duration(TimeSpan::FromDays(durationDays)) {
    // The this-> is needed: the bare names are the constructor's parameters, which have already
    // been moved from. Every tier must be non-null, here and in the methods below.
    for (int i = 0; i < tiersCount; ++i) this->tiers[i]->Init(ToString(eventID), this->name, i);
}

// Turns negative once the event has started, as timeLeft does once it has ended.
TimeSpan CombatEvent::timeToStart() const {
    return startDate - Clock::UtcNow();
}
TimeSpan CombatEvent::timeLeft() const {
    return endDate - Clock::UtcNow();
}

bool CombatEvent::active() const {
    // The clock is read once so that both comparisons use the same moment. Both ends of the window
    // count as active.
    const DateTime now = Clock::UtcNow();
    return now >= startDate && now <= endDate;
}

// The time of day is dropped, so a two-day event given as the 10th at 15:00 runs from the 10th at
// 00:00 to the 12th at 00:00.
void CombatEvent::InitStartDate(DateTime start) {
    startDate = start.Date();
    endDate = startDate + duration;
}

void CombatEvent::StartHiveGrid(int tier) {
    if (ValidTier(tier)) tiers[tier]->StartCombat();
}

bool CombatEvent::IsTierCompleted(int tier) const {
    return ValidTier(tier) && tiers[tier]->completed;
}

// A price has to be returned even for an invalid index, so tier 0 stands in; ResetTier still
// refuses such an index.
Price CombatEvent::ResetPrice(int tier) const {
    return ValidTier(tier) ? tiers[tier]->resetPrice() : tiers[0]->resetPrice();
}

bool CombatEvent::ResetTier(int tier) {
    return ValidTier(tier) && tiers[tier]->ResetTier();
}

bool CombatEvent::TierRequirementsMet(int tier) const {
    return ValidTier(tier) && tiers[tier]->TierRequirementsMet();
}

// Searches from the hardest tier down and stops at the first whose weapons are available. The
// result is 0 also when no tier qualifies, so it doesn't prove that tier 0 can be played.
int CombatEvent::TopTierAvailable() const {
    for (int tier = tiersCount - 1; tier >= 0; --tier)
        if (tiers[tier]->TierRequirementsMet()) return tier;
    return 0;
}

std::shared_ptr<RewardContainer> CombatEvent::GetAllTierRewards() const {
    // The sum goes into a new container, so no tier's own reward is extended.
    auto all = std::make_shared<RewardContainer>();
    for (const auto& tier : tiers) all->Add(*tier->reward);
    return all;
}

namespace {
std::shared_ptr<Prefab> TemplateOrDefault(const std::string& path, const char* fallback) {
    if (auto prefab = Resources::LoadPrefab(path)) return prefab;
    return Resources::LoadPrefab(fallback);
}
} // namespace

std::shared_ptr<Prefab> CombatEvent::CoverTemplate() const {
    // For InTheDark this looks up CombatEvents/InTheDarkCover; the scene uses the same path
    // without the suffix.
    return TemplateOrDefault(coversFolder + ToString(eventID) + "Cover", defaultCover);
}

GameObject* CombatEvent::GetScene() const {
    auto prefab = TemplateOrDefault(coversFolder + ToString(eventID), defaultScene);
    // Null when neither the event's own scene nor the default one loads, so callers must check.
    return prefab ? Object::Instantiate(prefab) : nullptr;
}

JSONNode CombatEvent::GetObjectJSON() const {
    JSONNode completedTiers = JSONNode::Array();
    for (const auto& tier : tiers) completedTiers.Add(tier->completed);
    JSONNode node = JSONNode::Object();
    node["completedTiers"] = completedTiers;
    return node;
}

void CombatEvent::LoadObjectFromJSON(const JSONNode& node) {
    const JSONNode& completedTiers = node["completedTiers"];
    if (!completedTiers.IsArray()) return;
    // Flags are matched to tiers by position. A shorter array leaves the remaining tiers as they
    // were, and extra entries are ignored.
    for (int i = 0; i < tiersCount && i < completedTiers.Count(); ++i)
        tiers[i]->completed = completedTiers[i].AsBool();
}

} // namespace Grimward
