/*
 * Carries the hero's health, weapons, ammunition and perks between the rooms of a run, and builds
 * the level for each room. SetWeapons fills the slots and their starting counts, UpdateStats takes
 * over the outcome of a battle, and the JSON methods save and restore it all. One slot index ties
 * equippedWeapons, ammo and m_heldWeapons together, so entries are emptied in place and never
 * shifted. Each object listens to the weapon-removed event from construction to destruction.
 */
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/HiveRandom.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSetRequirements.h"
#include "game/combat/battle/PerkManager.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/JSONUtils.h"
#include "game/foundation/ParseUtils.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/Level.h"
#include "game/missions/MissionResults.h"
#include "game/missions/SpeciesDB.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Grimward {

namespace {
constexpr float kAmmoPerStat = 3.0f;
constexpr int kRoomSpeciesCount = 2;
constexpr int kRoomCredits = 100;
constexpr int kRoomWeaponXP = 25;

// Run states held by the composition root's statics die during static destruction, possibly after
// the registry's static event. An exit handler registered at the first subscription runs before
// that event's destructor (it was registered later), so removal is skipped once it has run.
bool s_exiting = false;

// The function-local static runs its initialiser once, so one exit handler is registered however
// many managers are built.
void WatchExit() {
    static const bool registered = [] {
        std::atexit([] { s_exiting = true; });
        return true;
    }();
    (void)registered;
}
} // namespace

int RoundToEven(double value) {
    // std::nearbyint follows the current rounding mode; halves go to the even neighbour only while
    // the default mode is in force.
    return static_cast<int>(std::nearbyint(value));
}

TheHiveCombatManager::TheHiveCombatManager(float requiredDPS_)
    : requiredDPS(requiredDPS_), perks(std::make_shared<PerkManager>()) {
    Subscribe();
}

TheHiveCombatManager::TheHiveCombatManager(const JSONNode& node) : perks(std::make_shared<PerkManager>()) {
    requiredDPS = JSONUtils::SavedFloat(node, "requiredDPS", 0, Level::kMaxRequiredDPS, 0);
    health = node["health"].AsFloat();
    const JSONNode& weapons = node["weapons"];
    // Without a weapons entry the run was saved before its pick: equippedWeapons stays unset, and
    // ammo and perks are not read.
    if (!weapons.IsNull()) {
        std::vector<std::shared_ptr<Weapon>> slots(kWeaponSlots);
        // Slots beyond a shorter saved array stay null, and saved entries past the fifth are
        // ignored.
        for (int i = 0; i < kWeaponSlots && i < weapons.Count(); ++i)
            if (!weapons[i].IsNull()) {
                const auto slot = static_cast<std::size_t>(i);
                slots[slot] = WeaponManager::GetWeaponByUID(weapons[i]);
                // A weapon that cannot be found keeps its slot empty. Its saved JSON is cloned
                // only if the registry holds that type aside, so GetObjectJSON can write it back
                // at the same index.
                if (!slots[slot] &&
                    WeaponManager::IsHeldSaved(ParseUtils::ParseEnum<ItemType>(weapons[i]["type"].Value())))
                    m_heldWeapons[slot] = weapons[i].Clone();
            }
        equippedWeapons = std::move(slots);
        // A short array reads the missing counts as 0.
        ammo = JSONUtils::AsIntArray(node["ammo"]);
        ammo.resize(kWeaponSlots, 0);
        perks->LoadObjectFromJSON(node["perks"]);
    }
    // Subscribing comes last: if loading throws, the destructor does not run, and an earlier
    // subscription would stay behind for a dead object.
    Subscribe();
}

TheHiveCombatManager::~TheHiveCombatManager() {
    // The registry's event is static: leaving the handler behind would call into a dead object.
    if (!s_exiting) EventManager::onWeaponRemoved.Remove(m_weaponRemovedToken);
}

void TheHiveCombatManager::Subscribe() {
    WatchExit();
    m_weaponRemovedToken = EventManager::onWeaponRemoved.Add(this, &TheHiveCombatManager::RemoveWeapon);
}

void TheHiveCombatManager::SetRequiredWeapons(WeaponSetRequirements requirements) {
    weaponRequirements = std::move(requirements);
}

void TheHiveCombatManager::SetWeapons(std::vector<std::shared_ptr<Weapon>> weapons) {
    // Five counts whatever the size of the pick; empty slots keep 0. The multiplier is applied
    // only here, so it must be set beforehand. An ammo stat of 15 with multiplier 0.5 gives 15 * 3
    // * 0.5 = 22.5, which rounds to 22.
    ammo.assign(kWeaponSlots, 0);
    for (std::size_t i = 0; i < weapons.size() && i < ammo.size(); ++i)
        if (weapons[i]) ammo[i] = RoundToEven(weapons[i]->stats.ammo * kAmmoPerStat * m_ammoMultiplier);
    equippedWeapons = std::move(weapons);
    // A new pick replaces the saved one. Entries left here would be written into its empty slots
    // by GetObjectJSON.
    m_heldWeapons = {};
}

int TheHiveCombatManager::SlotOf(const std::shared_ptr<Weapon>& weapon) const {
    if (!equippedWeapons || !weapon) return -1;
    const auto& slots = *equippedWeapons;
    // Compares pointers, not weapon data; if one weapon fills two slots, the first is returned.
    auto it = std::find(slots.begin(), slots.end(), weapon);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

void TheHiveCombatManager::UpdateStats(const MissionResults& results) {
    health = results.health;
    for (const auto& [weapon, count] : results.weaponAmmo) {
        // The battle reports carried weapons only; anything else has no slot to update.
        const int slot = SlotOf(weapon);
        // The reported count replaces the old one. The upper bound matters because SetWeapons
        // accepts a list longer than the five ammo counts.
        if (slot >= 0 && slot < static_cast<int>(ammo.size())) ammo[static_cast<std::size_t>(slot)] = count;
    }
}

bool TheHiveCombatManager::ReplenishRandomAmmo(std::shared_ptr<Weapon>& weapon, int& amount) {
    // Both outputs are cleared first, so a false result leaves them null and 0.
    weapon = nullptr;
    amount = 0;
    if (!equippedWeapons) return false;
    std::vector<std::shared_ptr<Weapon>> carried;
    for (const auto& w : *equippedWeapons)
        if (w) carried.push_back(w);
    // Every carried weapon may have left the arsenal during the run: nothing to refill then.
    if (carried.empty()) return false;
    weapon = HiveRandom::TakeRandom(carried);
    // The refill is half the ammo stat plus up to 2 more: a stat of 10 draws between 5 and 7
    // before rounding. It is added to the slot's count with no upper limit.
    const float x = weapon->stats.ammo * 0.5f;
    amount = RoundToEven(Random::Range(x, x + 2.0f));
    const int slot = SlotOf(weapon);
    if (slot >= 0 && slot < static_cast<int>(ammo.size())) ammo[static_cast<std::size_t>(slot)] += amount;
    return true;
}

void TheHiveCombatManager::Reset() {
    // Back to full health and no pick, so HasWeapons is false again. The required power, weapon
    // conditions, ammo multiplier and the two flags keep their values.
    health = -1.0f;
    equippedWeapons.reset();
    m_heldWeapons = {};
    ammo.clear();
    perks->Reset();
}

std::shared_ptr<Level> TheHiveCombatManager::GetLevel(int depth, bool hard, bool final) const {
    (void)hard; // a hard room is built like any other
    // Without a species database the error is logged and the level is still built, from this
    // default-constructed list.
    RoomSpeciesList roomSpecies;
    if (GameState::Species)
        roomSpecies = GameState::Species->TakeRandomOneRoom(kRoomSpeciesCount);
    else
        Debug::LogError("TheHiveCombatManager.GetLevel: no species database");
    auto level = std::make_shared<Level>("TheHiveLevel" + std::to_string(depth), 0.0f, -1.0f, roomSpecies);
    // Clamping keeps the index inside the eight entries: depth 9 reads entry 7, which is 0.3 by
    // default, and a negative depth reads entry 0.
    level->requiredPlayerDamage = tierDamageTable[static_cast<std::size_t>(std::clamp(depth, 0, 7))];
    level->enemyDamageScale = -1.0f;
    // Grows linearly with depth and is not capped: depth 1 gives 0.4, depth 4 gives 0.75, depth 7
    // gives 1.1.
    level->speciesCountScale = static_cast<float>(depth - 1) / 6.0f * 0.7f + 0.4f;
    level->requiredDPS = requiredDPS;
    level->startRoom = "StartRoomHive";
    if (final) {
        level->name = "The Hive // Final Room";
        level->endRoom = "EndRoomHiveFinal";
    } else {
        level->name = "The Hive // Room " + std::to_string(depth);
        level->endRoom = "EndRoomHive";
    }
    level->invincibleHero = invincibility;
    auto reward = std::make_shared<RewardContainer>();
    reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, kRoomCredits));
    reward->AddReward(std::make_shared<BasicReward>(ItemType::weaponXP, kRoomWeaponXP));
    level->SetReward(reward);
    return level;
}

JSONNode TheHiveCombatManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["requiredDPS"] = requiredDPS;
    node["health"] = health;
    // The weapons key is written only after the pick; the loading constructor takes its absence to
    // mean that no pick was made.
    if (equippedWeapons) {
        JSONNode weapons = JSONNode::Array();
        for (int i = 0; i < kWeaponSlots; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            const auto& weapon = slot < equippedWeapons->size() ? (*equippedWeapons)[slot] : nullptr;
            // A live weapon wins over held JSON. An empty slot still writes a null, so the later
            // weapons keep their index and their ammo count.
            if (weapon)
                weapons.Add(WeaponManager::GetWeaponJSONUID(*weapon));
            else if (!m_heldWeapons[slot].IsNull())
                weapons.Add(m_heldWeapons[slot].Clone());
            else
                weapons.Add(JSONNode(nullptr));
        }
        node["weapons"] = weapons;
        node["ammo"] = JSONUtils::AsJSONArray(ammo);
        node["perks"] = perks->GetObjectJSON();
    }
    return node;
}

void TheHiveCombatManager::debug_log_data() const {
    Debug::Log("health: " + std::to_string(health));
    if (equippedWeapons)
        for (const auto& weapon : *equippedWeapons)
            Debug::Log(weapon ? "weapon: " + std::string(EnumName(weapon->shardsType))
                              : std::string("weapon: null"));
    for (int count : ammo) Debug::Log("ammo: " + std::to_string(count));
    perks->debug_log_perks();
}

void TheHiveCombatManager::RemoveWeapon(std::shared_ptr<Weapon> weapon) {
    // Every slot holding it empties (a weapon that left the arsenal is carried nowhere); the
    // ammunition counts stay.
    if (!equippedWeapons || !weapon) return;
    for (auto& slot : *equippedWeapons)
        if (slot == weapon) slot = nullptr;
}

} // namespace Grimward
