#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponRequirement.h"

#include <vector>

namespace Grimward {

// One requirement per weapon slot of a mission.
class WeaponSetRequirements {
public:
    // The hive run's default: Assault_Rifle, Pistol, Special, SMG, Shotgun.
    WeaponSetRequirements();
    explicit WeaponSetRequirements(std::vector<WeaponRequirement> requirements)
        : weaponRequirements(std::move(requirements)) {}

    int weaponsCount() const { return static_cast<int>(weaponRequirements.size()); }
    const WeaponRequirement& operator[](int i) const { return weaponRequirements.at(static_cast<size_t>(i)); }
    // Every requirement, in order, has a weapon; stops at the first that has none.
    bool WeaponAvailable() const;

    auto begin() const { return weaponRequirements.begin(); }
    auto end() const { return weaponRequirements.end(); }

    std::vector<WeaponRequirement> weaponRequirements;
};

} // namespace Grimward
