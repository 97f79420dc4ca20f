#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"
#include "game/missions/activities/CombatEventTierSettings.h"
#include "game/missions/SEID.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Prefab;
} // namespace engine

namespace Grimward {

// A timed challenge of three tiers; its window comes from the calendar.
class CombatEvent : public std::enable_shared_from_this<CombatEvent> {
public:
    static constexpr int tiersCount = 3;

    CombatEvent(SEID eventID, std::string name, std::string description, int durationDays,
                std::array<std::shared_ptr<CombatEventTierSettings>, tiersCount> tiers);

    SEID eventID;
    std::string name;
    std::string description;
    std::array<std::shared_ptr<CombatEventTierSettings>, tiersCount> tiers;
    DateTime startDate;
    DateTime endDate;
    TimeSpan duration;

    TimeSpan timeToStart() const;
    TimeSpan timeLeft() const;
    bool active() const;

    void InitStartDate(DateTime start);

    void StartHiveGrid(int tier);
    bool IsTierCompleted(int tier) const;
    Price ResetPrice(int tier) const;
    bool ResetTier(int tier);
    bool TierRequirementsMet(int tier) const;
    int TopTierAvailable() const;
    std::shared_ptr<RewardContainer> GetAllTierRewards() const;

    static constexpr const char* coversFolder = "CombatEvents/";
    static constexpr const char* defaultCover = "CombatEvents/DefaultCover";
    static constexpr const char* defaultScene = "CombatEvents/Default";
    // The event's cover template, or the default one; the cover instantiates it.
    std::shared_ptr<Prefab> CoverTemplate() const;
    // A new copy of the event's 3D backdrop, or of the default one.
    GameObject* GetScene() const;

    JSONNode GetObjectJSON() const; // {"completedTiers": [bool, bool, bool]}
    void LoadObjectFromJSON(const JSONNode& node);

private:
    bool ValidTier(int tier) const { return tier >= 0 && tier < tiersCount; }
};

} // namespace Grimward
