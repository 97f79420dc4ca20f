#pragma once
#include "game/Prelude.h"
#include "game/missions/SEID.h"

#include "engine/core/DateTime.h"

#include <memory>
#include <vector>

namespace Grimward {

class Scheduler;
class WeaponBundle;

// The weapon bundles dated from the event calendar once, when the store is built.
class WeaponBundleStore {
public:
    explicit WeaponBundleStore(const Scheduler& scheduler);

    std::vector<std::shared_ptr<WeaponBundle>> bundles;

    void InitBundle(SEID eventID, DateTime startDate);
    std::vector<std::shared_ptr<WeaponBundle>> GetBundles(SEID eventID) const;
    // Read at the moment of the call: two days can give two different sets.
    std::vector<std::shared_ptr<WeaponBundle>> GetActiveBundles() const;
};

} // namespace Grimward
