#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"

#include <memory>
#include <string>

namespace Grimward {

class Weapon;
class WeaponSet;

// A squad member with a primary and a secondary weapon slot, each taking one weapon class. The
// fitted weapons are the owned ones, not copies, so upgrades show on the operative.
class Operative {
public:
    Operative(std::string name, std::string type, std::string description, WeaponTag primaryWeaponType,
              WeaponTag secondaryWeaponType);

    std::string name;
    std::string type;
    std::string description;
    WeaponTag primaryWeaponType;
    WeaponTag secondaryWeaponType;
    std::shared_ptr<Weapon> primaryWeapon;
    std::shared_ptr<Weapon> secondaryWeapon;
    bool unlocked = false;

    // A weapon of another class is ignored.
    void EquipPrimary(const std::shared_ptr<Weapon>& weapon);
    void EquipSecondary(const std::shared_ptr<Weapon>& weapon);
    void Unlock() { unlocked = true; }
    // [primary, secondary] as a mission loadout; either may be empty.
    std::shared_ptr<WeaponSet> weaponSet() const;
};

} // namespace Grimward
