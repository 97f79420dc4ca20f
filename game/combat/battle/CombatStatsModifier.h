#pragma once
#include "game/Prelude.h"

namespace Grimward {

// The bonus receivers of a battle that perks change at its start: the hero's health component,
// its root motion, its weapon manager and the map's drop spawner. The battle scene provides them
// by forwarding each call to its own part.
class CombatStatsTarget {
public:
    virtual ~CombatStatsTarget() = default;

    // Hero health (fractions of the maximum health).
    virtual void Heal(float fraction) = 0;
    virtual void AddBaseHealthBonus(float fraction) = 0;
    virtual void AddHealBonus(float bonus) = 0;
    // Hero locomotion.
    virtual void AddMovespeedBonus(float bonus) = 0;
    // Every carried weapon.
    virtual void AddAmmoCapacityBonus(float bonus) = 0;
    virtual void AddRateOfFireBonus(float bonus) = 0;
    virtual void AddAccuracyBonus(float bonus) = 0;
    virtual void AddDamageBonus(float bonus) = 0;
    virtual void AdditionalCriticalDamage(float bonus) = 0;
    virtual void AdditionalCriticalChance(float bonus) = 0;
    // Drops on enemy death.
    virtual void AdditionalAmmoDrop(float chance, int amount) = 0;
    virtual void AdditionalHealthDrop(float chance, int amount) = 0;
    virtual void AdditionalCreditsDrop(float chance, int amount) = 0;
};

// What a mission carries in Level::combatStatsModifier to change its battle once, at the end of
// the battle's set-up.
class CombatStatsModifier {
public:
    virtual ~CombatStatsModifier() = default;
    virtual void Apply(CombatStatsTarget& battleScene) = 0;
};

} // namespace Grimward
