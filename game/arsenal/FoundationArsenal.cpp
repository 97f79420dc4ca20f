// Members of foundation classes that read the arsenal's types. They are declared in their foundation
// headers and defined here, so that foundation includes nothing above itself.
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"

#include <cctype>
#include <string>

namespace Grimward {

namespace {

// The cast truncates, so a dps of 12.9 is reported as 12; every DPS figure sent to analytics below
// goes through here.
int DPS(const Weapon& weapon) {
    return static_cast<int>(weapon.stats.dps());
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// --- Profile

void Profile::MakeArsenalParts() {
    // WriteArsenalParts and ReadArsenalParts dereference these pointers unchecked, so this has to
    // run before either of them.
    modInventory = std::make_shared<ModInventory>();
    equippedWeapons = std::make_shared<EquippedWeapons>();
    lootboxes = std::make_shared<ProfileLootboxes>();
}

void Profile::WriteArsenalParts(JSONNode& node) const {
    node["equippedWeapons"] = equippedWeapons->GetObjectJSON();
    node["lootboxSlots"] = lootboxes->GetObjectJSON();
}

void Profile::ReadArsenalParts(const JSONNode& node) {
    // Loads into the objects that already exist instead of replacing them. The keys must match
    // those in WriteArsenalParts.
    equippedWeapons->LoadFromJSON(node["equippedWeapons"]);
    lootboxes->LoadFromJSON(node["lootboxSlots"]);
}

// --- Items that are weapons

void ItemManager::AddWeapon(ItemType model) {
    WeaponManager::AddWeapon(model);
}

// An entry from GetWeapon takes precedence and the prototype row is the fallback; nullopt tells
// the caller that neither lookup knows the model.
std::optional<std::string> LocalizationManager::WeaponName(ItemType model) {
    if (auto weapon = WeaponManager::GetWeapon(model)) return weapon->name;
    if (auto row = WeaponManager::GetWeaponProto(model)) return row->name;
    return std::nullopt;
}

// --- Statistic's weapon counters

void Statistic::WeaponAquired(std::shared_ptr<Weapon> weapon) {
    // One acquisition raises three counters: the total, one for the rarity and one for the damage
    // type. The last two names are built from the enum names, so a rarity named "Rare" counts
    // under "rare_acquired", and renaming an enum member would start a new counter.
    AddValue("weapons_acquired", 1);
    AddValue(Lower(EnumName(weapon->rarity)) + "_acquired", 1);
    AddValue(Lower(EnumName(weapon->damageType)) + "_acquired", 1);
}

void Statistic::WeaponMerged(std::shared_ptr<Weapon> weapon) {
    // The counter's name holds the star level at the time of the call: a weapon at level 3 adds to
    // "rank_3_reached".
    AddValue("rank_" + std::to_string(weapon->stars.level()) + "_reached", 1);
}

void Statistic::WeaponUpgraded(std::shared_ptr<Weapon> weapon) {
    AddValue("totalUpgrades", 1);
    // Keeps a running maximum: with 5 stored, a weapon at level 7 replaces it, while one at level
    // 4 leaves it alone.
    if (Value("highest_weapon_level") < weapon->level.level())
        ReplaceValue("highest_weapon_level", weapon->level.level());
}

// --- Analytics of the loadout and the upgrades

void AnalyticsManager::TrackGridStart(const std::string& gridUID,
                                      const std::vector<std::shared_ptr<Weapon>>& weapons) {
    // Builds one string of "name(dps); " entries, with the separator also after the last one. Null
    // entries are skipped, so positions in the string need not match positions in the vector.
    std::string equipped;
    for (const auto& weapon : weapons)
        if (weapon) equipped += weapon->name + "(" + std::to_string(DPS(*weapon)) + "); ";
    AnalyticsProperties properties;
    properties.emplace_back("LevelID", gridUID);
    properties.emplace_back("EquippedWeapons", equipped);
    Send(LEVEL_START, properties);
}

void AnalyticsManager::AddCombatProperties(AnalyticsProperties& properties, const std::string& levelUID,
                                           float recommendedDPS,
                                           const std::vector<std::shared_ptr<Weapon>>& weapons) {
    // Only the first entry is reported. An empty vector and a null first entry both end as an
    // empty name and a DPS of 0, so the event carries the same properties either way.
    const std::shared_ptr<Weapon> first = weapons.empty() ? nullptr : weapons.front();
    properties.emplace_back("CombatID", levelUID);
    properties.emplace_back("RecommendedDPS", recommendedDPS);
    properties.emplace_back("WeaponID", first ? first->name : std::string());
    properties.emplace_back("WeaponDPS", first ? DPS(*first) : 0);
}

void AnalyticsManager::TrackUpgradeWeaponRarity(const Weapon& weapon) {
    AnalyticsProperties properties;
    properties.emplace_back("WeaponID", weapon.name);
    // Sends one more than the star level the weapon holds at the call, so level 2 goes out as 3.
    properties.emplace_back("NewWeaponRarity", weapon.stars.level() + 1);
    Send(UPGRADE_WEAPON_RARITY, properties);
}

void AnalyticsManager::TrackUpgradeWeaponLevel(const Weapon& weapon) {
    AnalyticsProperties properties;
    properties.emplace_back("WeaponID", weapon.name);
    properties.emplace_back("NewLevel", weapon.level.level());
    properties.emplace_back("NewWeaponDPS", DPS(weapon));
    Send(UPGRADE_WEAPON_LEVEL, properties);
}

} // namespace Grimward
