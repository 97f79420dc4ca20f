#pragma once
#include "game/Prelude.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/SEID.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Prefab;
} // namespace engine

namespace Grimward {

class ResolvedReward;

// A time-limited offer tied to a combat event: a four-star weapon with a set of currencies, active
// for a number of days from its event's calendar date (both ends included).
class WeaponBundle : public std::enable_shared_from_this<WeaponBundle> {
public:
    static constexpr const char* kFolder = "WeaponBundles/";
    static constexpr const char* kDefaultCover = "WeaponBundles/DefaultCover";
    static constexpr const char* kDefaultScene = "WeaponBundles/Default";

    WeaponBundle(SEID schedulerEventID, int durationDays, std::string name, std::string assetName,
                 RewardContainer bundleContent);

    std::string name;
    std::string assetName;
    std::string descriptionA;
    std::string descriptionB;
    SEID schedulerEventID;
    RewardContainer bundleContent;
    // Undated (no calendar entry for the event): both at tick 0, so never active.
    DateTime startDate;
    DateTime endDate;
    TimeSpan duration;

    TimeSpan timeToStart() const;
    TimeSpan timeLeft() const;
    bool active() const;

    void InitStartDate(DateTime start);
    ResolvedReward Purchase() const;

    // The cover template, or the default one when the bundle has none; its panel instantiates it.
    std::shared_ptr<Prefab> CoverTemplate() const;
    // A copy of the showcase template, with the default one when the bundle has none.
    GameObject* GetScene() const;
};

} // namespace Grimward
