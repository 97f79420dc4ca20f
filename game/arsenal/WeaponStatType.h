/*
 * Gives each weapon stat a fixed number and a text name, so that stat tables can be keyed by type
 * and sums can walk the types.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"

namespace Grimward {

// The stat vocabulary of weapon parts and mods; Damage stands for every damage kind.
enum class WeaponStatType : int {
    Damage = 0,
    Impact = 1,
    Puncture = 2,
    Slash = 3,
    Melee = 4,
    ArmorPierce = 5,
    Range = 6,
    Preceision = 7,
    Stability = 8,
    FireRate = 9,
    CritChance = 10,
    CritDamage = 11,
    StoppingPower = 12,
    Ammo = 13,
    Mobility = 14,
};

// Equals the last value plus one, which holds only while the enumerators run from 0 without gaps;
// a new stat means raising it.
inline constexpr int kWeaponStatTypeCount = 15;

// A new stat needs its row here as well as its number above.
template <> struct EnumNames<WeaponStatType> {
    static constexpr EnumMember<WeaponStatType> members[] = {
        {WeaponStatType::Damage, "Damage"},
        {WeaponStatType::Impact, "Impact"},
        {WeaponStatType::Puncture, "Puncture"},
        {WeaponStatType::Slash, "Slash"},
        {WeaponStatType::Melee, "Melee"},
        {WeaponStatType::ArmorPierce, "ArmorPierce"},
        {WeaponStatType::Range, "Range"},
        {WeaponStatType::Preceision, "Preceision"},
        {WeaponStatType::Stability, "Stability"},
        {WeaponStatType::FireRate, "FireRate"},
        {WeaponStatType::CritChance, "CritChance"},
        {WeaponStatType::CritDamage, "CritDamage"},
        {WeaponStatType::StoppingPower, "StoppingPower"},
        {WeaponStatType::Ammo, "Ammo"},
        {WeaponStatType::Mobility, "Mobility"},
    };
};

} // namespace Grimward
