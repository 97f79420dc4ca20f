#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"

#include <memory>

namespace Grimward {

class Weapon;

// Which owned weapons one mission slot accepts.
class WeaponRequirement {
public:
    explicit WeaponRequirement(WeaponTag tag);
    // An exact model; the tag becomes the model's class from the catalogue.
    WeaponRequirement(ItemType model, int minStars, int minLevel);
    WeaponRequirement(WeaponTag tag, WeaponTag damageType, int minStars, int minLevel);

    // A weapon placed in the slot; an empty slot passes only without an exact model.
    bool RequirementMet(const Weapon* weapon) const;
    bool RequirementMet(const std::shared_ptr<Weapon>& weapon) const { return RequirementMet(weapon.get()); }
    // Some owned weapon could fill the slot.
    bool WeaponAvailable() const;

    WeaponTag tag = WeaponTag::Sidearm;
    bool exactType = false;
    ItemType weaponType = ItemType::none;
    bool exactDamageType = false;
    WeaponTag damageType = WeaponTag::Impact;
    int minStars = 0;
    float minLevel = 0;
};

} // namespace Grimward
