/*
 * Loads the weapon bundles, dates them by their event and picks them out by event or by current
 * time. The list is filled before the scheduler is walked, because InitBundle can only date
 * bundles already in it.
 */
#include "game/meta/WeaponBundleStore.h"
#include "game/meta/WeaponBundle.h"
#include "game/meta/WeaponBundlesLoader.h"
#include "game/missions/activities/Scheduler.h"

namespace Grimward {

WeaponBundleStore::WeaponBundleStore(const Scheduler& scheduler)
    : bundles(WeaponBundlesLoader::LoadBundles()) {
    // Later entries of one event overwrite earlier ones: the last in calendar order dates it.
    for (const SchedulerEntry& entry : scheduler) InitBundle(entry.eventID, entry.startDate);
}

// One event can date several bundles, and an event that no bundle names changes nothing.
void WeaponBundleStore::InitBundle(SEID eventID, DateTime startDate) {
    for (const auto& bundle : bundles)
        if (bundle->schedulerEventID == eventID) bundle->InitStartDate(startDate);
}

// Includes bundles that are over or not yet begun. The result shares the bundles with the store.
std::vector<std::shared_ptr<WeaponBundle>> WeaponBundleStore::GetBundles(SEID eventID) const {
    std::vector<std::shared_ptr<WeaponBundle>> result;
    for (const auto& bundle : bundles)
        if (bundle->schedulerEventID == eventID) result.push_back(bundle);
    return result;
}

std::vector<std::shared_ptr<WeaponBundle>> WeaponBundleStore::GetActiveBundles() const {
    std::vector<std::shared_ptr<WeaponBundle>> result;
    for (const auto& bundle : bundles)
        if (bundle->active()) result.push_back(bundle);
    return result;
}

} // namespace Grimward
