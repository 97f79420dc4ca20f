/*
 * Does the arithmetic on weapon stats in two forms: WeaponStats, with one field per stat, and
 * WeaponStatsAlt, a map in which a stat may be absent. Set routes a stat type to its field, which
 * is how level tables fill a WeaponStats, and operator+ combines separate contributions.
 */
#include "game/arsenal/WeaponStats.h"

#include <algorithm>

namespace Grimward {

float WeaponStats::averageDamage() const {
    // Only the strongest damage kind counts, not the sum. critDamage is a percentage of a normal
    // hit: 20 impact, 25 crit chance, 200 crit damage and one projectile give 20 x (0.75 + 0.25 x
    // 2) = 25.
    const float h = std::max(impact, std::max(puncture, slash));
    const float crit = critChance / 100.0f;
    return h * ((1.0f - crit) + crit * (critDamage / 100.0f)) * static_cast<float>(projectilesCount);
}

float WeaponStats::speedMultiplier() const {
    // Maps mobility 1 to 9 linearly onto 0.6 to 1, so 5 gives 0.8; values outside that range are
    // extrapolated, not clamped.
    return (mobility - 1.0f) / (9.0f - 1.0f) * (1.0f - 0.6f) + 0.6f;
}

void WeaponStats::Set(WeaponStatType weaponStat, float value) {
    switch (weaponStat) {
    case WeaponStatType::Impact:
        impact = value;
        break;
    case WeaponStatType::Puncture:
        puncture = value;
        break;
    case WeaponStatType::Slash:
        slash = value;
        break;
    case WeaponStatType::Melee:
        melee = value;
        break;
    case WeaponStatType::ArmorPierce:
        armorPierce = value;
        break;
    case WeaponStatType::Range:
        range = value;
        break;
    case WeaponStatType::Preceision:
        preceision = value;
        break;
    case WeaponStatType::Stability:
        stability = value;
        break;
    case WeaponStatType::FireRate:
        fireRate = value;
        break;
    case WeaponStatType::CritChance:
        critChance = value;
        break;
    case WeaponStatType::CritDamage:
        critDamage = value;
        break;
    case WeaponStatType::StoppingPower:
        stoppingPower = value;
        break;
    case WeaponStatType::Ammo:
        ammo = value;
        break;
    case WeaponStatType::Mobility:
        mobility = value;
        break;
    // Damage has no case above, so setting it changes nothing.
    default:
        break;
    }
}

WeaponStats operator+(const WeaponStats& a, const WeaponStats& b) {
    // A field left out here would keep its default in every sum, so a new field needs a line too.
    WeaponStats r;
    r.impact = a.impact + b.impact;
    r.puncture = a.puncture + b.puncture;
    r.slash = a.slash + b.slash;
    r.melee = a.melee + b.melee;
    r.armorPierce = a.armorPierce + b.armorPierce;
    r.minrange = a.minrange + b.minrange;
    r.range = a.range + b.range;
    r.preceision = a.preceision + b.preceision;
    r.stability = a.stability + b.stability;
    r.fireRate = a.fireRate + b.fireRate;
    r.critChance = a.critChance + b.critChance;
    r.critDamage = a.critDamage + b.critDamage;
    r.stoppingPower = a.stoppingPower + b.stoppingPower;
    r.ammo = a.ammo + b.ammo;
    r.mobility = a.mobility + b.mobility;
    r.projectilesCount = a.projectilesCount + b.projectilesCount;
    return r;
}

float WeaponStatsAlt::Get(WeaponStatType type) const {
    auto it = stats.find(type);
    return it == stats.end() ? 0.0f : it->second;
}

void WeaponStatsAlt::Add(const WeaponStatsAlt& other) {
    for (const auto& member : EnumMembers<WeaponStatType>()) {
        const float value = other.Get(member.value);
        // Zero and negative values of other are skipped.
        if (value > 0) AddOrUpdate(member.value, value);
    }
}

WeaponStatsAlt operator+(const WeaponStatsAlt& a, const WeaponStatsAlt& b) {
    WeaponStatsAlt r;
    for (const auto& member : EnumMembers<WeaponStatType>()) {
        const float sum = a.Get(member.value) + b.Get(member.value);
        // Sums of zero or less are not stored and read back as 0: 3 + -5 gives 0, not -2.
        if (sum > 0) r.Set(member.value, sum);
    }
    return r;
}

} // namespace Grimward
