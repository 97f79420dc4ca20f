#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/foundation/ZVEvent.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <functional>
#include <string>
#include <vector>

namespace Grimward {

// The go-to action of a task: opens the screen where it is advanced. `available` answers whether that
// screen exists in this build; a row shows its go-to button disabled while it does not.
struct ActivityShortcut {
    std::function<void()> open;
    std::function<bool()> available;

    explicit operator bool() const { return static_cast<bool>(open); }
};

// A goal with a progress counter, a target and a reward claimed once the target is met.
class Achievement {
public:
    int id = 0;
    int unlockedAtLevel = 0;
    bool finished = false;

    virtual ~Achievement() = default;
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    virtual std::string description() const = 0;
    virtual int counter() const = 0;
    virtual int targetCount() const = 0;
    virtual Item reward() const = 0;
    virtual bool achievementUnlocked() const = 0;
    virtual void Reset() = 0;
    virtual Item ClaimReward() = 0;
    virtual void LoadObjectFromJSON(const JSONNode& node) = 0;
    virtual JSONNode GetObjectJSON() const = 0;

    float progress() const;
    bool actionDefined() const { return static_cast<bool>(m_activityShortcut); }
    // A go-to action whose screen is missing from this build cannot be followed.
    bool actionAvailable() const;
    void OpenActivity() const;

protected:
    Achievement(int id, ActivityShortcut activityShortcut, int unlockedAtLevel);

    ActivityShortcut m_activityShortcut;
};

// Counts the firings of one bus event up to its target; pays one fixed reward.
class EventAchievement : public Achievement {
public:
    EventAchievement(int id, std::string description, ZVEvent eventHandle, int count, Item reward,
                     ActivityShortcut activityShortcut = {}, int unlockedAtLevel = 0);
    ~EventAchievement() override;

    std::string description() const override { return m_description; }
    int counter() const override { return m_counter; }
    int targetCount() const override { return m_targetCount; }
    Item reward() const override { return m_reward; }
    bool achievementUnlocked() const override { return !finished && m_counter >= m_targetCount; }
    void Reset() override;
    Item ClaimReward() override;
    void LoadObjectFromJSON(const JSONNode& node) override; // {"counter", "finished"}
    JSONNode GetObjectJSON() const override;                // {"id", "counter", "finished"}

    void OnEventFired();

private:
    std::string m_description;
    int m_counter = 0;
    int m_targetCount = 0;
    Item m_reward;
    ZVEvent m_eventHandle;
    EventToken m_listener = 0;
};

// Reads one statistic and pays a reward for each threshold of a list, one claim per tier.
class StatAchievement : public Achievement {
public:
    static constexpr const char* kLengthMismatchError = ": number of levels and rewards count are not equal";

    StatAchievement(int id, std::string achievement, std::string statKey, std::vector<int> values,
                    std::vector<Item> rewards, ActivityShortcut activityShortcut = {});

    std::string description() const override;
    int counter() const override;
    int targetCount() const override;
    Item reward() const override;
    bool achievementUnlocked() const override { return !finished && counter() >= targetCount(); }
    void Reset() override;
    Item ClaimReward() override;
    // {"initialCounter", "claimedLevels", "finished"}; a tier index outside the list is brought back in.
    void LoadObjectFromJSON(const JSONNode& node) override;
    JSONNode GetObjectJSON() const override;

    int initCounterValue = 0;
    int claimedLevel() const { return m_claimedLevel; }
    int tiersCount() const { return static_cast<int>(m_statValues.size()); }

protected:
    // The threshold shown in "{0}".
    virtual std::string ThresholdText(int threshold) const;

    std::string m_description;
    std::string m_statKey;
    std::vector<int> m_statValues;
    int m_claimedLevel = 0;
    std::vector<Item> m_reward;
};

// A statistic task over campaign levels; its text names the level as act and level.
class CampaignProgressAchievement : public StatAchievement {
public:
    using StatAchievement::StatAchievement;

    // "2-1" for 5 with the campaign's act lengths 4, 20, 20, 20 and then 40.
    static std::string ActLevelText(int absoluteLevel);

protected:
    std::string ThresholdText(int threshold) const override { return ActLevelText(threshold); }
};

} // namespace Grimward
