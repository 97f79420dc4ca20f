/*
 * Checks a mission's slot requirements against the owned weapons, with a five-slot default.
 */
#include "game/arsenal/WeaponSetRequirements.h"

namespace Grimward {

WeaponSetRequirements::WeaponSetRequirements()
    : weaponRequirements{WeaponRequirement(WeaponTag::Assault_Rifle), WeaponRequirement(WeaponTag::Pistol),
                         WeaponRequirement(WeaponTag::Special), WeaponRequirement(WeaponTag::SMG),
                         WeaponRequirement(WeaponTag::Shotgun)} {}

// Requirements are tested independently, so one weapon may satisfy several; an empty list passes.
bool WeaponSetRequirements::WeaponAvailable() const {
    for (const WeaponRequirement& requirement : weaponRequirements)
        if (!requirement.WeaponAvailable()) return false;
    return true;
}

} // namespace Grimward
