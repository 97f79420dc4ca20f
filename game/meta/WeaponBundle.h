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
}

namespace Grimward {

class ResolvedReward;
class WeaponBundlePanel;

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

    // Copies of the cover and showcase templates, with the default ones when the bundle has none.
    WeaponBundlePanel* GetCover();
    GameObject* GetScene() const;
};

} // namespace Grimward
