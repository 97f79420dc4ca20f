#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponSetRequirements.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Grimward {

class Level;
class MissionResults;
class PerkManager;
class Weapon;

// What a run carries from room to room: the hero's health (-1 = full), the weapons taken into
// the run with their ammunition, the perks taken, and the run's recommended power.
class TheHiveCombatManager {
public:
    static constexpr int kWeaponSlots = 5;

    float health = -1.0f;
    // Conditions of the start-of-run pick; not saved (the runs that change them are never saved).
    WeaponSetRequirements weaponRequirements;
    // Unset until the start-of-run pick; then one entry per pick slot, entries may be empty.
    std::optional<std::vector<std::shared_ptr<Weapon>>> equippedWeapons;
    // Five counts once weapons are set, empty before.
    std::vector<int> ammo;
    float requiredDPS = 0.0f;
    bool invincibility = false;
    bool disablePerks = false;
    std::shared_ptr<PerkManager> perks;
    // Required player damage fraction by depth 0..7; deeper rooms use the last entry.
    std::array<float, 8> tierDamageTable{0.05f, 0.05f, 0.05f, 0.12f, 0.12f, 0.2f, 0.2f, 0.3f};
    float m_ammoMultiplier = 1.0f;

    explicit TheHiveCombatManager(float requiredDPS);
    explicit TheHiveCombatManager(const JSONNode& node);
    ~TheHiveCombatManager();

    // The weapon-removed subscription is bound to this object's address.
    TheHiveCombatManager(const TheHiveCombatManager&) = delete;
    TheHiveCombatManager& operator=(const TheHiveCombatManager&) = delete;

    bool HasWeapons() const { return equippedWeapons.has_value(); }

    void SetRequiredWeapons(WeaponSetRequirements requirements);
    void SetAmmoMultiplier(float multiplier) { m_ammoMultiplier = multiplier; }
    void SetWeapons(std::vector<std::shared_ptr<Weapon>> weapons);
    void UpdateStats(const MissionResults& results);
    // Refills one random carried weapon; false (and nothing changed) when none is carried.
    bool ReplenishRandomAmmo(std::shared_ptr<Weapon>& weapon, int& amount);
    void Heal(float amount) { health += amount; }
    void Heal() {}
    void Reset();
    std::shared_ptr<Level> GetLevel(int depth, bool hard, bool final) const;

    JSONNode GetObjectJSON() const;

    void TakePerk() {}
    void ReplenishAmmo(const std::shared_ptr<Weapon>& weapon, int amount) {
        (void)weapon;
        (void)amount;
    }
    void debug_log_data() const;

    // The slot of a carried weapon, or -1.
    int SlotOf(const std::shared_ptr<Weapon>& weapon) const;

private:
    void Subscribe();
    void RemoveWeapon(std::shared_ptr<Weapon> weapon);

    EventToken m_weaponRemovedToken = 0;
    // Saved slots naming a weapon the registry holds aside for want of its catalogue row; written
    // back while the slot stays empty, so a broken weapons table costs the run none of its weapons.
    std::array<JSONNode, kWeaponSlots> m_heldWeapons;
};

// Nearest integer with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToEven(double value);

} // namespace Grimward
