/*
 * Sums the bonuses of a weapon's fitted gears on demand and moves the weapon through its tiers.
 * EquipSlot pays for a gear from the inventory, fits it and marks the sums stale; the next getter
 * call then recomputes all three at once. Slots are reached through the current tier only, and
 * UpgradeTier moves on when all of them are equipped.
 */
#include "game/arsenal/WeaponGears.h"
#include "game/arsenal/Gear.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include <algorithm>

namespace Grimward {

void WeaponGears::Sum() {
    if (!dirty) return;
    m_damage = m_critChance = m_critDamage = 0;
    // Earlier tiers count too, so a tier upgrade loses no bonus and need not mark the sums stale.
    for (const Tier& tierSlots : gearSlots)
        for (const auto& slot : tierSlots)
            if (slot && slot->equipped() && slot->gear) {
                m_damage += slot->gear->damage;
                m_critChance += slot->gear->critChance;
                m_critDamage += slot->gear->critDamage;
            }
    dirty = false;
}

int WeaponGears::damage() {
    Sum();
    return m_damage;
}
int WeaponGears::critChance() {
    Sum();
    return m_critChance;
}
int WeaponGears::critDamage() {
    Sum();
    return m_critDamage;
}

const WeaponGears::Tier* WeaponGears::currentTierSlots() const {
    const int t = tier();
    // With 2 tiers in the table, level 2 is past the end: the null makes upgradeAvailable false
    // and GetSlot null.
    return t >= 0 && t < int(gearSlots.size()) ? &gearSlots[size_t(t)] : nullptr;
}

bool WeaponGears::upgradeAvailable() const {
    const Tier* slots = currentTierSlots();
    if (!slots || m_level.levelCapReached()) return false;
    return std::all_of(slots->begin(), slots->end(), [](const auto& s) { return s && s->equipped(); });
}

void WeaponGears::UpgradeTier() {
    if (upgradeAvailable()) m_level.Increment();
}

std::shared_ptr<GearSlot> WeaponGears::GetSlot(int id) const {
    const Tier* slots = currentTierSlots();
    if (!slots || id < 0 || id >= kSlots) return nullptr;
    return (*slots)[size_t(id)];
}

void WeaponGears::EquipSlot(int id) {
    auto slot = GetSlot(id);
    ItemManager* inventory = GameState::profile ? GameState::profile->inventory.get() : nullptr;
    // The order matters: Remove runs only for a slot that has a gear, and Equip only after one
    // piece was taken.
    if (slot && slot->gear && inventory && inventory->Remove(slot->gear->gearType, 1)) slot->Equip();
    dirty = true;
}

} // namespace Grimward
