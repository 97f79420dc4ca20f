/*
 * Keeps the player's weapons and the catalogue they are made from in static state shared by the
 * whole game. Init must fill weaponDB before weapons are granted or a save is loaded, because both
 * look up the model there by shard type. Every grant, fixed or random, ends in
 * AddWeapon(ItemType), which creates the weapon, stores it in ALL, announces it and records its
 * model in unlocked. Saved weapons with no catalogue row wait in heldSaved and are written back by
 * GetWeaponsJSON, so a load and save does not lose them.
 */
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponLoader.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/Utils.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

const std::vector<WeaponTag> kDamageTypes = {WeaponTag::Impact, WeaponTag::Puncture, WeaponTag::Slash};
// Weights pair with kDamageTypes by index, so both lists must change together. They add up to 105
// and are therefore not percentages.
const std::vector<float> kDamageWeights = {40, 35, 30};
const std::vector<WeaponTag> kRarities = {WeaponTag::Common, WeaponTag::Rare, WeaponTag::Epic};
const std::vector<float> kRarityWeights = {0.5f, 0.45f, 0.05f};

std::string MissingInDB(ItemType type) {
    return "Cant find " + std::string(EnumName(type)) + " weapon in weaponsDB";
}

// Candidates for random grants: rows in excludeFromDrop are left out here, so each fallback that
// goes through this helper respects the exclusion too. A grant by explicit shard type does not.
template <typename Pred> std::vector<std::shared_ptr<WeaponProto>> Rows(Pred pred) {
    std::vector<std::shared_ptr<WeaponProto>> rows;
    for (const auto& row : WeaponManager::weaponDB)
        if (!WeaponManager::IsExcluded(row->shardType) && pred(*row)) rows.push_back(row);
    return rows;
}

} // namespace

void WeaponManager::Init() {
    Init(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
}

// Clears the owned weapons along with the catalogue, so a save has to be loaded after this call,
// not before.
void WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>> catalogue) {
    workshop = WeaponWorkshop();
    weaponDB = std::move(catalogue);
    ALL.clear();
    unlocked.clear();
    heldSaved.clear();
    lastUpgradeReward = Item();
}

// Counts owned weapons, so two copies of one model count twice. The unlocked list is something
// else: it holds each model once and says nothing about how many are owned now.
int WeaponManager::unlockedCount() {
    return static_cast<int>(
        std::count_if(ALL.begin(), ALL.end(), [](const auto& w) { return w->unlocked(); }));
}

std::shared_ptr<Weapon> WeaponManager::AddWeapon(ItemType shardType) {
    auto proto = GetWeaponProto(shardType);
    if (!proto) {
        Debug::LogError(MissingInDB(shardType));
        return nullptr;
    }
    auto weapon = proto->CreateWeapon();
    ALL.push_back(weapon);
    // Listeners run after the weapon is in ALL but before its model is recorded, so for a model
    // not yet in the list IsUnlocked still answers false inside the event.
    EventManager::TriggerEventWeaponAcquired(weapon);
    UpdateUnlockedList(shardType);
    return weapon;
}

std::shared_ptr<Weapon> WeaponManager::AddWeapon(ItemType shardType, int forceStars) {
    auto weapon = AddWeapon(shardType);
    // A granted star count outside the star table is brought inside it.
    if (weapon) weapon->debug_force_set_stars(std::clamp(forceStars, 1, Weapon::kStarsCap));
    return weapon;
}

std::shared_ptr<Weapon> WeaponManager::AddFromRows(const std::vector<std::shared_ptr<WeaponProto>>& rows) {
    if (rows.empty()) {
        Debug::LogError("No weapon in weaponsDB can be granted");
        return nullptr;
    }
    // Only the shard type of the drawn row is passed on. AddWeapon looks the row up again and
    // takes the first one with that type, so shard types need to be unique in the catalogue.
    return AddWeapon(ExtMethods::TakeRandom(rows)->shardType);
}

std::shared_ptr<Weapon> WeaponManager::AddRandomOfRarity(WeaponTag rarity, WeaponTag damage) {
    // The damage type is redrawn a bounded number of times; then any row of the rarity, then any row.
    for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
        // The first pass keeps the damage type the caller drew; later passes replace it, so a
        // rarity with no row of that type still gets a chance.
        if (attempt > 0) damage = Utils::PickRandom(kDamageTypes, kDamageWeights);
        auto rows = Rows([&](const WeaponProto& p) { return p.HasTag(rarity) && p.HasTag(damage); });
        if (!rows.empty()) return AddFromRows(rows);
    }
    auto rows = Rows([&](const WeaponProto& p) { return p.HasTag(rarity); });
    // Reached when the rarity has no row that may drop. Giving up the rarity keeps the grant from
    // failing while any row is left.
    if (rows.empty()) rows = Rows([](const WeaponProto&) { return true; });
    return AddFromRows(rows);
}

std::shared_ptr<Weapon> WeaponManager::AddRandomWeapon() {
    // The damage type is drawn before the rarity.
    const WeaponTag damage = Utils::PickRandom(kDamageTypes, kDamageWeights);
    return AddRandomOfRarity(Utils::PickRandom(kRarities, kRarityWeights), damage);
}

std::shared_ptr<Weapon> WeaponManager::AddWeapon(WeaponTag rarity) {
    return AddRandomOfRarity(rarity, Utils::PickRandom(kDamageTypes, kDamageWeights));
}

std::shared_ptr<Weapon> WeaponManager::AddFiveStarWeapon() {
    auto notCommon = [](const WeaponProto& p) { return p.rarity != WeaponTag::Common; };
    std::vector<std::shared_ptr<WeaponProto>> rows;
    // The loop ends at the first damage type that has a row above Common. If no draw finds one,
    // the type is dropped first and then the rarity limit, so a Common weapon is possible only as
    // the last resort.
    for (int attempt = 0; attempt < kMaxRedraws && rows.empty(); ++attempt) {
        const WeaponTag damage = Utils::PickRandom(kDamageTypes, kDamageWeights);
        rows = Rows([&](const WeaponProto& p) { return p.damageType == damage && notCommon(p); });
    }
    if (rows.empty()) rows = Rows(notCommon);
    if (rows.empty()) rows = Rows([](const WeaponProto&) { return true; });
    auto weapon = AddFromRows(rows);
    // Only a Rare weapon gets the two forced star upgrades; an Epic one keeps the stars it was
    // created with.
    if (weapon && weapon->rarity == WeaponTag::Rare) {
        weapon->debug_force_upgrade_stars();
        weapon->debug_force_upgrade_stars();
    }
    return weapon;
}

// The check keeps each model in the list once. RemoveWeapon takes nothing out of it, so a model
// stays unlocked after its last copy is gone.
void WeaponManager::UpdateUnlockedList(ItemType type) {
    if (!IsUnlocked(type)) unlocked.push_back(type);
}

void WeaponManager::RemoveWeapon(const std::shared_ptr<Weapon>& weapon) {
    // The caller's handle may be an element of ALL itself: hold the weapon before erasing it.
    const std::shared_ptr<Weapon> removed = weapon;
    auto it = std::find(ALL.begin(), ALL.end(), removed);
    if (it != ALL.end()) ALL.erase(it);
    // Listeners see ALL without the weapon, yet can still read it through the held pointer. The
    // save comes last, so it includes what they changed. Both steps also run when the weapon was
    // not in ALL.
    EventManager::TriggerEventWeaponRemoved(removed);
    GameState::SaveProfile();
}

std::shared_ptr<Weapon> WeaponManager::GetWeapon(ItemType shardType) {
    for (const auto& weapon : ALL)
        if (weapon->shardsType == shardType) return weapon;
    return nullptr;
}

std::shared_ptr<WeaponProto> WeaponManager::GetWeaponProto(ItemType shardType) {
    for (const auto& row : weaponDB)
        if (row->shardType == shardType) return row;
    return nullptr;
}

WeaponTag WeaponManager::GetRarity(ItemType shardType) {
    // An owned weapon is asked first because its rarity can be upgraded away from the catalogue
    // value. With several copies the first in ALL decides.
    if (auto weapon = GetWeapon(shardType)) return weapon->rarity;
    if (auto row = GetWeaponProto(shardType)) return row->rarity;
    return WeaponTag::RarityNotAssigned;
}

WeaponTag WeaponManager::GetWeaponHexSlotType(ItemType shardType) {
    if (auto row = GetWeaponProto(shardType)) return row->weaponType;
    // A model without a row is logged and reported as Chaos, so callers get a usable tag and
    // cannot detect the failure from the result.
    Debug::LogError(MissingInDB(shardType));
    return WeaponTag::Chaos;
}

std::vector<std::shared_ptr<Weapon>> WeaponManager::GetWeapons(WeaponTag tag,
                                                               std::span<const WeaponTag> tags) {
    std::vector<std::shared_ptr<Weapon>> result;
    for (const auto& weapon : ALL)
        if (weapon->HasTags(tags) && weapon->HasTag(tag)) result.push_back(weapon);
    return result;
}

std::vector<std::shared_ptr<Weapon>> WeaponManager::GetWeapons(std::span<const WeaponTag> tags) {
    std::vector<std::shared_ptr<Weapon>> result;
    for (const auto& weapon : ALL)
        if (weapon->HasTags(tags)) result.push_back(weapon);
    return result;
}

std::shared_ptr<Weapon> WeaponManager::GetBestWeapon(WeaponTag tag,
                                                     std::span<const std::shared_ptr<Weapon>> excludedWeapons,
                                                     std::span<const WeaponTag> additionalTags) {
    std::shared_ptr<Weapon> best;
    float bestPower = 0;
    for (const auto& weapon : ALL) {
        if (!weapon->unlocked() || !weapon->HasTag(tag) || !weapon->HasTags(additionalTags)) continue;
        if (std::find(excludedWeapons.begin(), excludedWeapons.end(), weapon) != excludedWeapons.end())
            continue;
        // Power comes from the cached stats, so a weapon whose stats were not refreshed is ranked
        // by its old numbers.
        const float power = weapon->stats.power();
        // The null test lets the first candidate in even at power 0. The strict comparison keeps
        // the earlier weapon on a tie: powers 50, 70, 70 give the second.
        if (!best || power > bestPower) {
            best = weapon;
            bestPower = power;
        }
    }
    return best;
}

bool WeaponManager::IsUnlocked(ItemType type) {
    return std::find(unlocked.begin(), unlocked.end(), type) != unlocked.end();
}

bool WeaponManager::IsExcluded(ItemType weaponType) {
    return std::find(excludeFromDrop.begin(), excludeFromDrop.end(), weaponType) != excludeFromDrop.end();
}

bool WeaponManager::UpgradeAvailable() {
    return std::any_of(ALL.begin(), ALL.end(), [](const auto& w) { return w->anyUpgradeAvailable(); });
}

float WeaponManager::GetUpgradesProgress() {
    // Ratings are added up as long long so that a large collection cannot overflow int.
    long long performed = 0;
    long long overall = 0;
    for (const auto& weapon : ALL) {
        performed += weapon->performedUpgradesRating();
        overall += weapon->overallUpgradesRating();
    }
    if (overall <= 0) return 0.0f;
    // The square root lifts early progress: 25 of 100 rating points show as 50 percent, not 25.
    // The check above avoids a division by zero when nothing is owned.
    return std::sqrt(static_cast<float>(performed) / static_cast<float>(overall)) * 100.0f;
}

bool WeaponManager::IsCraftAvailable(const Weapon& weapon) {
    // At its own star limit a weapon takes no further star: no badge may point at a "MAX" card.
    if (weapon.stars.level() == 1 || weapon.starsCapReached()) return false;
    const CraftRequirements req = workshop.GetCraftRequirements(weapon);
    const auto materials = std::count_if(ALL.begin(), ALL.end(), [&](const auto& other) {
        // A weapon cannot be its own material, and one-star weapons never count, even if they
        // would meet the requirements. With a count of 2, two other matching weapons are enough.
        return other.get() != &weapon && other->stars.level() != 1 && req.Meet(*other);
    });
    return materials >= req.count;
}

std::vector<std::shared_ptr<Weapon>> WeaponManager::CraftableWeapons() {
    std::vector<std::shared_ptr<Weapon>> result;
    for (const auto& weapon : ALL)
        if (IsCraftAvailable(*weapon)) result.push_back(weapon);
    return result;
}

JSONNode WeaponManager::GetWeaponsJSON() {
    JSONNode node = JSONNode::Object();
    JSONNode models = JSONNode::Array();
    for (ItemType type : unlocked) models.Add(JSONNode(std::string(EnumName(type))));
    node["unlocked"] = models;
    JSONNode weapons = JSONNode::Array();
    auto held = heldSaved.begin();
    for (const auto& weapon : ALL) {
        // Puts held entries back at their old index. From a save of A, X, B with X unknown, X is
        // held at position 1: A is written, the count reaches 1, X goes in, then B. The single
        // forward pass relies on heldSaved being in ascending order, which loading ensures.
        for (; held != heldSaved.end() && held->position <= static_cast<size_t>(weapons.Count()); ++held)
            weapons.Add(held->saved.Clone());
        weapons.Add(weapon->GetObjectJSON());
    }
    // Entries whose position lies beyond the weapons still owned go to the end, so removing
    // weapons does not lose them.
    for (; held != heldSaved.end(); ++held) weapons.Add(held->saved.Clone());
    node["weapons"] = weapons;
    return node;
}

// Replaces the current collection completely. No acquired event fires and the unlocked list is
// taken from the save as it is, since these weapons are not new to the player.
void WeaponManager::LoadWeaponsFromJSON(const JSONNode& node) {
    ALL.clear();
    unlocked.clear();
    heldSaved.clear();
    const JSONNode& models = node["unlocked"];
    for (int i = 0; i < models.Count(); ++i)
        unlocked.push_back(ParseUtils::ParseEnum<ItemType>(models[i].Value()));
    const JSONNode& weapons = node["weapons"];
    for (int i = 0; i < weapons.Count(); ++i) {
        const JSONNode& element = weapons[i];
        const ItemType type = ParseUtils::ParseEnum<ItemType>(element["shardsType"].Value());
        auto proto = GetWeaponProto(type);
        if (!proto) {
            Debug::LogError("There is " + std::string(EnumName(type)) +
                            " weapon in saved profile, it cannot be found in weaponsDB; it is kept in the "
                            "save as it was");
            // The position is the index in the saved array, not in ALL, which is what lets the
            // writer restore the order. An unknown element that is not an object has nothing to
            // restore and is dropped.
            if (element.IsObject()) heldSaved.push_back({static_cast<size_t>(i), element.Clone()});
            continue;
        }
        auto weapon = proto->CreateWeapon();
        // The weapon is first created from the catalogue and then overlaid with the saved state,
        // so its model data comes from the current tables.
        weapon->LoadObjectFromJSON(element);
        ALL.push_back(weapon);
    }
}

bool WeaponManager::IsHeldSaved(ItemType type) {
    return std::any_of(heldSaved.begin(), heldSaved.end(), [&](const HeldWeapon& held) {
        return ParseUtils::ParseEnum<ItemType>(held.saved["shardsType"].Value()) == type;
    });
}

// The three values describe a weapon but do not identify it for good: after a star or level
// upgrade, a node made earlier no longer finds it.
JSONNode WeaponManager::GetWeaponJSONUID(const Weapon& weapon) {
    JSONNode node = JSONNode::Object();
    node["type"] = std::string(EnumName(weapon.shardsType));
    node["stars"] = weapon.stars.level();
    node["level"] = weapon.level.level();
    return node;
}

std::shared_ptr<Weapon> WeaponManager::GetWeaponByUID(const JSONNode& node) {
    const ItemType type = ParseUtils::ParseEnum<ItemType>(node["type"].Value());
    const int stars = node["stars"].AsInt();
    const int level = node["level"].AsInt();
    // Two copies with the same type, stars and level cannot be told apart, so the first in ALL is
    // returned.
    for (const auto& weapon : ALL)
        if (weapon->shardsType == type && weapon->stars.level() == stars && weapon->level.level() == level)
            return weapon;
    Debug::LogError("something went wrong: Cant find weapon by its JSON uid: " + std::string(EnumName(type)) +
                    " " + node.ToString());
    return nullptr;
}

} // namespace Grimward
