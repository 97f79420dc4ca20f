/*
 * Tracks a task's progress and pays its reward, either by counting firings of a bus event or by
 * measuring a statistic against a stored baseline. Progress shows through counter() and
 * targetCount(); once achievementUnlocked() holds, ClaimReward() pays into the profile's
 * inventory, moves the task on and saves the profile. ClaimReward() does not test the target
 * itself, so its caller must. The saved JSON carries progress alone, while texts, targets and
 * rewards come from the constructors.
 */
#include "game/meta/Achievement.h"
#include "game/foundation/JSONUtils.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Grimward {

namespace {

void Pay(const Item& item) {
    if (GameState::profile && GameState::profile->inventory) GameState::profile->inventory->Add(item);
}

} // namespace

Achievement::Achievement(int id, ActivityShortcut activityShortcut, int unlockedAtLevel)
    : id(id), unlockedAtLevel(unlockedAtLevel), m_activityShortcut(std::move(activityShortcut)) {}

float Achievement::progress() const {
    // A zero target reads as no progress instead of dividing by zero. The ratio is not capped: a
    // statistic 3000 above its baseline against a target of 1500 gives 2.0.
    const int target = targetCount();
    return target != 0 ? static_cast<float>(counter()) / static_cast<float>(target) : 0.0f;
}

bool Achievement::actionAvailable() const {
    // A shortcut without an available callback counts as available; open is the part that must be
    // set.
    return m_activityShortcut && (!m_activityShortcut.available || m_activityShortcut.available());
}

void Achievement::OpenActivity() const {
    if (actionAvailable()) m_activityShortcut.open();
}

EventAchievement::EventAchievement(int id, std::string description, ZVEvent eventHandle, int count,
                                   Item reward, ActivityShortcut activityShortcut, int unlockedAtLevel)
    : Achievement(id, std::move(activityShortcut), unlockedAtLevel), m_description(std::move(description)),
      m_targetCount(count), m_reward(reward), m_eventHandle(eventHandle) {
    // The bus holds a pointer to this task, so the token is kept for the destructor to end the
    // subscription.
    m_listener = EventManager::StartListening(m_eventHandle, this, &EventAchievement::OnEventFired);
}

EventAchievement::~EventAchievement() {
    if (m_listener) EventManager::StopListening(m_eventHandle, m_listener);
}

void EventAchievement::OnEventFired() {
    // Firings past the target are dropped, so the counter rests at the target until Reset().
    if (finished || m_counter >= m_targetCount) return;
    ++m_counter;
}

void EventAchievement::Reset() {
    m_counter = 0;
    finished = false;
}

Item EventAchievement::ClaimReward() {
    // Raised first: this task is at its target, so it never counts its own claim.
    EventManager::TriggerEvent(ZVEvent::DailyAchievementFinished);
    Pay(m_reward);
    // Set before the save, so the stored profile already shows the task as claimed.
    finished = true;
    GameState::SaveProfile();
    return m_reward;
}

void EventAchievement::LoadObjectFromJSON(const JSONNode& node) {
    m_counter = JSONUtils::SavedInt(node, "counter", 0, INT_MAX, 0);
    finished = node["finished"].AsBool();
}

JSONNode EventAchievement::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    // AchievementsManager finds the task for a saved entry by this id, so it must stay the same
    // between builds.
    node["id"] = id;
    node["counter"] = m_counter;
    node["finished"] = finished;
    return node;
}

StatAchievement::StatAchievement(int id, std::string achievement, std::string statKey,
                                 std::vector<int> values, std::vector<Item> rewards,
                                 ActivityShortcut activityShortcut)
    : Achievement(id, std::move(activityShortcut), 0), m_description(std::move(achievement)),
      m_statKey(std::move(statKey)), m_statValues(std::move(values)), m_reward(std::move(rewards)) {
    // The baseline is the statistic's value now, so a new task starts at 0 however high the
    // statistic already is.
    initCounterValue = Statistic::GetValue(m_statKey);
    // A mismatch is logged and the task still works: targetCount() and reward() each limit the
    // tier index by their own list.
    if (m_statValues.size() != m_reward.size())
        Debug::LogError("Achievement " + m_description + kLengthMismatchError);
}

std::string StatAchievement::ThresholdText(int threshold) const {
    return ExtMethods::ToShortString(threshold);
}

std::string StatAchievement::description() const {
    std::string text = m_description;
    const auto at = text.find("{0}");
    // The 3 is the length of "{0}". The first placeholder alone is replaced, and a text without
    // one is returned as it is.
    if (at != std::string::npos) text.replace(at, 3, ThresholdText(targetCount()));
    return text;
}

int StatAchievement::counter() const {
    // Subtracted in 64 bits because the difference of two ints can overflow an int. With a
    // baseline of 300, a statistic of 1800 gives 1500.
    const int64_t progress = int64_t(Statistic::GetValue(m_statKey)) - initCounterValue;
    return static_cast<int>(std::clamp<int64_t>(progress, INT_MIN, INT_MAX));
}

int StatAchievement::targetCount() const {
    if (m_statValues.empty()) return 0;
    return m_statValues[static_cast<size_t>(std::min(m_claimedLevel, tiersCount() - 1))];
}

Item StatAchievement::reward() const {
    if (m_reward.empty()) return Item();
    return m_reward[static_cast<size_t>(std::min(m_claimedLevel, static_cast<int>(m_reward.size()) - 1))];
}

void StatAchievement::Reset() {
    m_claimedLevel = 0;
    finished = false;
    // Moving the baseline up to the current value is what brings counter() back to 0; the
    // statistic itself is shared and stays untouched.
    initCounterValue = Statistic::GetValue(m_statKey);
}

Item StatAchievement::ClaimReward() {
    // Read before the tier index moves, since reward() depends on it. The baseline stays put, so
    // surplus carries over: with targets 1500 and 2500, a counter of 2600 makes the second tier
    // claimable right after the first.
    const Item paid = reward();
    Pay(paid);
    // The index stays on the last tier once it is claimed.
    if (m_claimedLevel < tiersCount() - 1)
        ++m_claimedLevel;
    else
        finished = true;
    GameState::SaveProfile();
    return paid;
}

void StatAchievement::LoadObjectFromJSON(const JSONNode& node) {
    initCounterValue = JSONUtils::SavedInt(node, "initialCounter", 0, INT_MAX, 0);
    m_claimedLevel = JSONUtils::SavedInt(node, "claimedLevels", INT_MIN, INT_MAX, 0);
    finished = node["finished"].AsBool();
    // A damaged tier index must never point past the tables: below reads the first tier, beyond the
    // last reads the last one, already claimed.
    const int last = std::max(0, tiersCount() - 1);
    if (m_claimedLevel < 0) m_claimedLevel = 0;
    if (m_claimedLevel > last) {
        // With 15 tiers the last index is 14, so a saved 20 becomes 14 and the task counts as
        // finished.
        m_claimedLevel = last;
        finished = true;
    }
}

JSONNode StatAchievement::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["id"] = id;
    node["initialCounter"] = initCounterValue;
    node["claimedLevels"] = m_claimedLevel;
    node["finished"] = finished;
    return node;
}

std::string CampaignProgressAchievement::ActLevelText(int absoluteLevel) {
    if (GameState::Activities && GameState::Activities->campaign)
        return GameState::Activities->campaign->ActLevelFromAbsoluteLevelAsString(absoluteLevel);
    // Without a campaign the act table is the game's own: 4, 20, 20, 20, then 40 levels.
    static constexpr int kActLengths[] = {4, 20, 20, 20, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40};
    int act = 1, level = 0;
    for (int i = 0; i < absoluteLevel; ++i) {
        ++level;
        // Level 5 runs past the 4 levels of act 1 and becomes "2-1"; level 24 is "2-20" and 25 is
        // "3-1". Act 15 has no successor, so its level number keeps growing.
        if (act < 15 && level > kActLengths[act - 1]) {
            ++act;
            level = 1;
        }
    }
    return std::to_string(act) + "-" + std::to_string(level);
}

} // namespace Grimward
