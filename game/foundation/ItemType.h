/*
 * Defines the item types, their number and their names. The numeric value serves as an index, as
 * in the inventory array of ItemManager, while the name is what its JSON document uses as a key.
 * The enum, the count and the name table therefore have to change together.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"

#include <cstdint>
#include <string>

namespace Grimward {

// Names are part of the save document, the tables and asset paths: never rename a member.
enum class ItemType : int32_t {
    // The type of a default-built Item. It is a full member with an inventory slot of its own.
    none = 0,
    credits = 1,
    crystals = 2,
    redEnergy = 3,
    yellowEnergy = 4,
    shardTokens = 5,
    PVPCredits = 6,
    vivadoviOrbs = 7,
    weaponXP = 8,
    chestTokens = 9,
    xp = 10,
    metal = 11,
    tickets = 12,
    rareShards = 13,
    eliteShards = 14,
    armyShards = 15,
    weaponScrap = 16,
    argent1 = 17,
    argent2 = 18,
    argent3 = 19,
    argent4 = 20,
    argent5 = 21,
    mod = 22,
    // Item::IsWeapon looks at the "w_" prefix of the name and not at the numeric range. A new
    // weapon model needs that prefix and any other item must do without it, because
    // ItemManager::Add sends prefixed types to the weapon registry instead of the inventory.
    w_pistol01 = 23,
    w_pistol02 = 24,
    w_pistol03 = 25,
    w_pistol04 = 26,
    w_pistol05 = 27,
    w_pistol06 = 28,
    w_pistol07 = 29,
    w_smg01 = 30,
    w_smg02 = 31,
    w_smg03 = 32,
    w_shotgun01 = 33,
    w_shotgun02 = 34,
    w_shotgun03 = 35,
    w_shotgun04 = 36,
    w_assault01 = 37,
    w_assault02 = 38,
    w_assault03 = 39,
    w_assault04 = 40,
    w_assault05 = 41,
    w_assault06 = 42,
    w_sniper01 = 43,
    w_sniper02 = 44,
    w_sniper03 = 45,
    w_heavy01 = 46,
    // The values run from 0 to 47 without a gap, which lets loops cast each index below
    // kItemTypeCount straight to a member.
    w_heavy02 = 47,
};

// One more than the highest value, used as array size, loop end and upper bound. Appending a
// member with value 48 means raising this to 49; otherwise ItemManager::Index throws for the new
// type and the loops over the inventory stop before it.
inline constexpr int kItemTypeCount = 48;

// The names that EnumName gives for ItemType. Each row repeats the spelling of its member, in
// value order. A member without a row would have no name: ToString would fall back to its number,
// and IsWeapon would be false even for a weapon model.
template <> struct EnumNames<ItemType> {
    static constexpr EnumMember<ItemType> members[] = {
        {ItemType::none, "none"},
        {ItemType::credits, "credits"},
        {ItemType::crystals, "crystals"},
        {ItemType::redEnergy, "redEnergy"},
        {ItemType::yellowEnergy, "yellowEnergy"},
        {ItemType::shardTokens, "shardTokens"},
        {ItemType::PVPCredits, "PVPCredits"},
        {ItemType::vivadoviOrbs, "vivadoviOrbs"},
        {ItemType::weaponXP, "weaponXP"},
        {ItemType::chestTokens, "chestTokens"},
        {ItemType::xp, "xp"},
        {ItemType::metal, "metal"},
        {ItemType::tickets, "tickets"},
        {ItemType::rareShards, "rareShards"},
        {ItemType::eliteShards, "eliteShards"},
        {ItemType::armyShards, "armyShards"},
        {ItemType::weaponScrap, "weaponScrap"},
        {ItemType::argent1, "argent1"},
        {ItemType::argent2, "argent2"},
        {ItemType::argent3, "argent3"},
        {ItemType::argent4, "argent4"},
        {ItemType::argent5, "argent5"},
        {ItemType::mod, "mod"},
        {ItemType::w_pistol01, "w_pistol01"},
        {ItemType::w_pistol02, "w_pistol02"},
        {ItemType::w_pistol03, "w_pistol03"},
        {ItemType::w_pistol04, "w_pistol04"},
        {ItemType::w_pistol05, "w_pistol05"},
        {ItemType::w_pistol06, "w_pistol06"},
        {ItemType::w_pistol07, "w_pistol07"},
        {ItemType::w_smg01, "w_smg01"},
        {ItemType::w_smg02, "w_smg02"},
        {ItemType::w_smg03, "w_smg03"},
        {ItemType::w_shotgun01, "w_shotgun01"},
        {ItemType::w_shotgun02, "w_shotgun02"},
        {ItemType::w_shotgun03, "w_shotgun03"},
        {ItemType::w_shotgun04, "w_shotgun04"},
        {ItemType::w_assault01, "w_assault01"},
        {ItemType::w_assault02, "w_assault02"},
        {ItemType::w_assault03, "w_assault03"},
        {ItemType::w_assault04, "w_assault04"},
        {ItemType::w_assault05, "w_assault05"},
        {ItemType::w_assault06, "w_assault06"},
        {ItemType::w_sniper01, "w_sniper01"},
        {ItemType::w_sniper02, "w_sniper02"},
        {ItemType::w_sniper03, "w_sniper03"},
        {ItemType::w_heavy01, "w_heavy01"},
        {ItemType::w_heavy02, "w_heavy02"},
    };
};

// The member name, or the decimal value for a number that is no member.
std::string ToString(ItemType type);

} // namespace Grimward
