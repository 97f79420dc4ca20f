/*
 * Fits weapons to an operative's two slots by weapon class and hands both out together as a new
 * WeaponSet on each request.
 */
#include "game/missions/activities/Operative.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponSet.h"

#include <array>

namespace Grimward {

Operative::Operative(std::string name, std::string type, std::string description, WeaponTag primaryWeaponType,
                     WeaponTag secondaryWeaponType)
    : name(std::move(name)), type(std::move(type)), description(std::move(description)),
      primaryWeaponType(primaryWeaponType), secondaryWeaponType(secondaryWeaponType) {}

// Null and a wrong class both leave the slot as it was, so this call can replace a fitted weapon
// but not empty the slot.
void Operative::EquipPrimary(const std::shared_ptr<Weapon>& weapon) {
    if (weapon && weapon->weaponType == primaryWeaponType) primaryWeapon = weapon;
}

void Operative::EquipSecondary(const std::shared_ptr<Weapon>& weapon) {
    if (weapon && weapon->weaponType == secondaryWeaponType) secondaryWeapon = weapon;
}

std::shared_ptr<WeaponSet> Operative::weaponSet() const {
    const std::array<std::shared_ptr<Weapon>, 2> weapons{primaryWeapon, secondaryWeapon};
    return std::make_shared<WeaponSet>(weapons);
}

} // namespace Grimward
