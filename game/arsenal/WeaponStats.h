#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponStatType.h"

#include <map>

namespace Grimward {

// The figures of a weapon; a plain value record.
struct WeaponStats {
    float impact = 0;
    float puncture = 0;
    float slash = 0;
    float melee = 0;
    float armorPierce = 0;
    float minrange = 0;
    float range = 0;
    float preceision = 0;
    float stability = 0;
    float fireRate = 0;   // shots per second
    float critChance = 0; // percent
    float critDamage = 0; // percent of a normal hit
    float stoppingPower = 0;
    float ammo = 0;     // rounds per magazine
    float mobility = 0; // handling weight, 1 to 9
    int projectilesCount = 0;

    static constexpr float reloadTime = 1.5f;

    // The largest damage kind, scaled by the expected critical bonus, times projectiles.
    float averageDamage() const;
    float power() const { return averageDamage() * fireRate; }
    float dps() const { return power(); }
    // Mobility 1..9 mapped linearly onto 0.6..1, not clamped.
    float speedMultiplier() const;
    // Sustained rate with one reload per magazine.
    float fullRate() const { return ammo / (ammo / fireRate + reloadTime); }

    // Writes the field the stat names; Damage and unknown values write nothing.
    void Set(WeaponStatType weaponStat, float value);

    friend WeaponStats operator+(const WeaponStats& a, const WeaponStats& b);
    bool operator==(const WeaponStats&) const = default;
};

// A stat map with per-type accessors; kept for tools, no game rule reads it.
struct WeaponStatsAlt {
    std::map<WeaponStatType, float> stats;

    float Get(WeaponStatType type) const;
    void Set(WeaponStatType type, float value) { stats[type] = value; }
    void AddOrUpdate(WeaponStatType type, float value) { stats[type] += value; }
    // Adds every stat of other that is above 0.
    void Add(const WeaponStatsAlt& other);

    friend WeaponStatsAlt operator+(const WeaponStatsAlt& a, const WeaponStatsAlt& b);
};

} // namespace Grimward
