#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponPartPair.h"
#include "game/arsenal/WeaponTag.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <array>
#include <memory>
#include <span>
#include <string>

namespace Grimward {

class Weapon;

// The player's loadout on the profile: entries 0-2 are sidearm, primary and special; a hive
// deployment overwrites all five with the weapons it carried.
class EquippedWeapons {
public:
    static constexpr int kEntries = 5;

    // Subscribes to weapon removal so a dismantled weapon leaves the loadout.
    EquippedWeapons();
    ~EquippedWeapons();
    EquippedWeapons(const EquippedWeapons&) = delete;
    EquippedWeapons& operator=(const EquippedWeapons&) = delete;

    void EquipWeapon(const std::shared_ptr<Weapon>& weapon);
    void UnequipWeapon(WeaponTag tag);
    std::shared_ptr<Weapon> GetEquippedWeapon(int id) const;
    std::shared_ptr<Weapon> GetEquippedWeapon(WeaponTag tag) const;
    bool IsWeaponEquipped(const std::shared_ptr<Weapon>& weapon) const;
    std::array<std::shared_ptr<Weapon>, kEntries> GetEquippedWeapons() const { return equippedWeapons; }
    float GetEquippedWeaponsPower() const;
    bool IsEquippedWeaponsUpgradeAvailable() const;
    // Looks at the primary only.
    bool GetAvailableUpgrade(WeaponPartPair& availableUpgrade) const;
    void SetLastEquiped(std::span<const std::shared_ptr<Weapon>> weapons);
    void RemoveWeapon(std::shared_ptr<Weapon> weapon);

    JSONNode GetObjectJSON() const; // five model names or nulls
    void LoadFromJSON(const JSONNode& node);

    std::array<std::shared_ptr<Weapon>, kEntries> equippedWeapons;

private:
    // Saved entries naming a weapon held aside for want of its catalogue row; written back while
    // the entry stays empty.
    std::array<std::string, kEntries> m_heldNames;
    EventToken m_removedToken = 0;
};

} // namespace Grimward
