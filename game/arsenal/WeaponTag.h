/*
 * Gives weapons one set of tags with fixed numbers and a table that pairs each tag with its
 * spelling. The EnumNames specialisation holds the pairs, and ToString goes from a tag through
 * EnumName to a string. A tag added to the enum needs a row in the table as well, since neither is
 * derived from the other.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"

#include <string>

namespace Grimward {

// Slot, range, damage type, weapon class and rarity in one vocabulary; the groups are a convention
// of the catalogue columns, nothing checks a cell against its group.
enum class WeaponTag : int {
    Sidearm = 0,
    Primary = 1,
    Special = 2,
    Short_Range = 3,
    Medium_Range = 4,
    Long_Range = 5,
    Impact = 6,
    Puncture = 7,
    Slash = 8,
    Pistol = 9,
    Revolver = 10,
    Shotgun = 11,
    Assault_Rifle = 12,
    SMG = 13,
    Sniper_Rifle = 14,
    Heavy = 15,
    Plasma = 16,
    Chaos = 17,
    Gauss = 18,
    UACC = 19,
    Earth = 20,
    Common = 21,
    Rare = 22,
    Epic = 23,
    Legendary = 24,
    RarityNotAssigned = 25,
};

template <> struct EnumNames<WeaponTag> {
    // One row for each enumerator, in the order of the enum. The text is the identifier itself,
    // underscores included: Short_Range gives "Short_Range", not a label with a space.
    static constexpr EnumMember<WeaponTag> members[] = {
        {WeaponTag::Sidearm, "Sidearm"},
        {WeaponTag::Primary, "Primary"},
        {WeaponTag::Special, "Special"},
        {WeaponTag::Short_Range, "Short_Range"},
        {WeaponTag::Medium_Range, "Medium_Range"},
        {WeaponTag::Long_Range, "Long_Range"},
        {WeaponTag::Impact, "Impact"},
        {WeaponTag::Puncture, "Puncture"},
        {WeaponTag::Slash, "Slash"},
        {WeaponTag::Pistol, "Pistol"},
        {WeaponTag::Revolver, "Revolver"},
        {WeaponTag::Shotgun, "Shotgun"},
        {WeaponTag::Assault_Rifle, "Assault_Rifle"},
        {WeaponTag::SMG, "SMG"},
        {WeaponTag::Sniper_Rifle, "Sniper_Rifle"},
        {WeaponTag::Heavy, "Heavy"},
        {WeaponTag::Plasma, "Plasma"},
        {WeaponTag::Chaos, "Chaos"},
        {WeaponTag::Gauss, "Gauss"},
        {WeaponTag::UACC, "UACC"},
        {WeaponTag::Earth, "Earth"},
        {WeaponTag::Common, "Common"},
        {WeaponTag::Rare, "Rare"},
        {WeaponTag::Epic, "Epic"},
        {WeaponTag::Legendary, "Legendary"},
        {WeaponTag::RarityNotAssigned, "RarityNotAssigned"},
    };
};

// Builds a new string that the caller owns, so it can be kept or changed without touching the
// table.
inline std::string ToString(WeaponTag tag) {
    return std::string(EnumName(tag));
}

} // namespace Grimward
