/*
 * Manages a mission's three weapon entries, where a null pointer marks an empty one. Lookups go by
 * slot type through IndexOf, and AddWeapon and ReplaceWeaponAt use it too, so that a newcomer
 * displaces the weapon of its own slot type.
 */
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/Weapon.h"

namespace Grimward {

// Weapons past the third are ignored, and slot types are not compared, so two of one type can both
// enter.
WeaponSet::WeaponSet(std::span<const std::shared_ptr<Weapon>> weapons) {
    for (size_t i = 0; i < weapons.size() && i < kSlots; ++i) weaponSet[i] = weapons[i];
}

WeaponSet WeaponSet::CopyOf(const WeaponSet* other) {
    WeaponSet copy;
    if (other) copy.weaponSet = other->weaponSet;
    return copy;
}

int WeaponSet::IndexOf(WeaponTag tag) const {
    for (int i = 0; i < kSlots; ++i) {
        const auto& weapon = weaponSet[static_cast<size_t>(i)];
        if (weapon && weapon->slotType == tag) return i;
    }
    return -1;
}

std::shared_ptr<Weapon> WeaponSet::GetWeapon(WeaponTag slotType) const {
    const int index = IndexOf(slotType);
    return index < 0 ? nullptr : weaponSet[static_cast<size_t>(index)];
}

bool WeaponSet::allWeaponsAssigned() const {
    for (const auto& weapon : weaponSet)
        if (!weapon) return false;
    return true;
}

void WeaponSet::AddWeapon(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return;
    const int same = IndexOf(weapon->slotType);
    if (same >= 0) {
        weaponSet[static_cast<size_t>(same)] = weapon;
    } else if (!weaponSet[0]) {
        weaponSet[0] = weapon;
    } else if (!weaponSet[1]) {
        weaponSet[1] = weapon;
    } else {
        // Takes the third entry whether it is empty or already holds another slot type.
        weaponSet[2] = weapon;
    }
}

void WeaponSet::ReplaceWeaponAt(const std::shared_ptr<Weapon>& weapon, int index) {
    if (weapon) {
        const int same = IndexOf(weapon->slotType);
        // Clearing must come before the write: if the old weapon sits at index itself, the reverse
        // order would erase the new one. Placing a sidearm at 2 while another is at 0 leaves entry
        // 0 empty.
        if (same >= 0) weaponSet[static_cast<size_t>(same)] = nullptr;
    }
    weaponSet.at(static_cast<size_t>(index)) = weapon;
}

int WeaponSet::Count(WeaponTag tag) const {
    int n = 0;
    for (const auto& weapon : weaponSet)
        if (weapon && weapon->HasTag(tag)) ++n;
    return n;
}

void WeaponSet::RemoveWeapon(const std::shared_ptr<Weapon>& weapon) {
    for (auto& entry : weaponSet)
        if (entry == weapon) entry = nullptr;
}

} // namespace Grimward
