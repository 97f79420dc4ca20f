/*
 * Holds shared pointers to the weapons taken into a mission, in entries whose position says
 * nothing about slot type. The sidearm, primary and special accessors therefore search through
 * IndexOf on each call and cache nothing, so they follow any change to the entries.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Grimward {

class Weapon;

// The three weapons handed to one mission, with optional starting ammunition per entry.
class WeaponSet {
public:
    // AddWeapon addresses entries 0 to 2 by literal index, so a different size needs changes there
    // too.
    static constexpr int kSlots = 3;

    WeaponSet() = default;
    explicit WeaponSet(std::span<const std::shared_ptr<Weapon>> weapons);
    // A copy of the entries; the ammunition stays with the original.
    static WeaponSet CopyOf(const WeaponSet* other);

    // Throws std::out_of_range outside 0 to 2; an empty entry comes back as a null pointer.
    const std::shared_ptr<Weapon>& operator[](int index) const {
        return weaponSet.at(static_cast<size_t>(index));
    }
    std::array<std::shared_ptr<Weapon>, kSlots> ToArray() const { return weaponSet; }
    // Iteration visits empty entries as well, so test each pointer before use.
    auto begin() const { return weaponSet.begin(); }
    auto end() const { return weaponSet.end(); }

    int IndexOf(WeaponTag tag) const;
    int sidearmIndex() const { return IndexOf(WeaponTag::Sidearm); }
    int primaryIndex() const { return IndexOf(WeaponTag::Primary); }
    int specialIndex() const { return IndexOf(WeaponTag::Special); }
    bool hasSidearm() const { return sidearmIndex() >= 0; }
    bool hasPrimary() const { return primaryIndex() >= 0; }
    bool hasSpecial() const { return specialIndex() >= 0; }

    std::shared_ptr<Weapon> GetWeapon(WeaponTag slotType) const;
    std::shared_ptr<Weapon> sidearm() const { return GetWeapon(WeaponTag::Sidearm); }
    std::shared_ptr<Weapon> primary() const { return GetWeapon(WeaponTag::Primary); }
    std::shared_ptr<Weapon> special() const { return GetWeapon(WeaponTag::Special); }

    bool allWeaponsAssigned() const;
    void AddWeapon(const std::shared_ptr<Weapon>& weapon);
    void ReplaceWeaponAt(const std::shared_ptr<Weapon>& weapon, int index);
    int Count(WeaponTag tag) const;
    void RemoveWeapon(const std::shared_ptr<Weapon>& weapon);

    std::array<std::shared_ptr<Weapon>, kSlots> weaponSet;
    // Adding, replacing or removing a weapon does not touch these numbers, so whoever sets them
    // must keep them in step with the entries.
    std::optional<std::vector<int>> ammo; // ammo[i] for entry i, only when the creator gives it
};

} // namespace Grimward
