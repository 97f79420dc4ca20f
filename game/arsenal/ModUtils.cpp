/*
 * Turns a weapon's fitted mods into a change of its stats. Primary, secondary and earned set
 * bonuses are summed per stat type, the sums other than the crit ones are read as percentages of
 * the stats before mods, and ApplyModStats adds the resulting delta on top. As each percentage is
 * taken of the same base, bonuses add up and do not compound.
 */
#include "game/arsenal/ModUtils.h"

#include <algorithm>

namespace Grimward {

std::vector<std::shared_ptr<const ModSet>> ModUtils::GetSets(const ModList& mods) {
    std::vector<std::shared_ptr<const ModSet>> distinct;
    for (const auto& mod : mods)
        if (mod->set && std::find(distinct.begin(), distinct.end(), mod->set) == distinct.end())
            distinct.push_back(mod->set);

    std::vector<std::shared_ptr<const ModSet>> earned;
    std::vector<WeaponStatType> counted;
    for (const auto& set : distinct) {
        // Distinct objects of one type would otherwise earn the bonus twice.
        if (std::find(counted.begin(), counted.end(), set->type) != counted.end()) continue;
        counted.push_back(set->type);
        // Counts mods across all set objects of this type; the first one met supplies modsQty and
        // value.
        const auto n = std::count_if(mods.begin(), mods.end(), [&](const auto& mod) {
            return mod->set && mod->set->type == set->type;
        });
        if (set->modsQty <= 0) continue;
        // Whole groups only: five mods of a two-mod set earn it twice, and the fifth adds nothing.
        for (long i = 0; i < n / set->modsQty; ++i) earned.push_back(set);
    }
    return earned;
}

ModUtils::StatsModificators ModUtils::GetStatModificators(const ModList& mods) {
    StatsModificators sum;
    for (const auto& mod : mods) {
        sum.Add(mod->primaryStat.type, mod->primaryStat.value);
        for (const ModStat& secondary : mod->secondaryStats) sum.Add(secondary.type, secondary.value);
    }
    for (const auto& set : GetSets(mods)) sum.Add(set->type, set->value);
    return sum;
}

WeaponStats ModUtils::GetModStats(const WeaponStats& base, const StatsModificators& m) {
    using T = WeaponStatType;
    WeaponStats d;
    // Damage raises each of the four damage figures: base impact 50 with Impact 10 and Damage 20
    // gains 15.
    d.impact = base.impact * 0.01f * (m[T::Impact] + m[T::Damage]);
    d.puncture = base.puncture * 0.01f * (m[T::Puncture] + m[T::Damage]);
    d.slash = base.slash * 0.01f * (m[T::Slash] + m[T::Damage]);
    d.melee = base.melee * 0.01f * (m[T::Melee] + m[T::Damage]);
    d.range = base.range * 0.01f * m[T::Range];
    d.preceision = base.preceision * 0.01f * m[T::Preceision];
    d.stability = base.stability * 0.01f * m[T::Stability];
    d.fireRate = base.fireRate * 0.01f * m[T::FireRate];
    // Crit sums are passed on as they stand, not scaled by the base.
    d.critChance = m[T::CritChance];
    d.critDamage = m[T::CritDamage];
    d.stoppingPower = base.stoppingPower * 0.01f * m[T::StoppingPower];
    d.ammo = base.ammo * 0.01f * m[T::Ammo];
    // Armour piercing keeps its catalogue value: the game's mod rule never scaled it.
    return d;
}

WeaponStats ModUtils::GetModStats(const WeaponStats& weaponStats, const ModList& mods) {
    return GetModStats(weaponStats, GetStatModificators(mods));
}

WeaponStats ModUtils::ApplyModStats(const WeaponStats& baseStats, const ModList& mods) {
    return baseStats + GetModStats(baseStats, GetStatModificators(mods));
}

} // namespace Grimward
