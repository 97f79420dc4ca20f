/*
 * Builds the activities of the meta game, wires them to shared progress and idle income, and
 * gathers answers that span several of them. Most calls pass straight to one activity, with the
 * campaign as the source of overall progress. Level availability is worked out separately from the
 * profile, the weapons and the level's own limits. Saving and loading walk the stored activities
 * under one JSON node, and loading depends on the campaign being restored before the Base Virav
 * fallback.
 */
#include "game/missions/activities/LevelManager.h"

#include "engine/core/Debug.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/activities/CombatEventsManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/TheHiveCombatManager.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

// The idle activity is made in the initializer list because several activities built in the body
// receive it. The unlock thresholds are usable here since their in-class initializers have already
// run.
LevelManager::LevelManager(std::shared_ptr<Profile> profile)
    : campaign(std::make_shared<MainDailyActivity>(profile)), idle(std::make_shared<IdleActivity>(profile)) {
    raven = std::make_shared<RavenActivity>(idle);
    // The four map activities subscribe to the progress event in this order.
    baseVirav = std::make_shared<BaseViravDailyActivity>(baseViravUnlockedLevel, idle);
    challenges = std::make_shared<ChallengesDailyActivity>(challengesUnlockedLevel, idle);
    vivadovi = std::make_shared<VivadoviDailyActivity>(vivadoviUnlockedLevel, idle);
    tower = std::make_shared<TowerDailyActivity>(towerUnlockedLevel);
    warehouse = std::make_shared<WarehouseDailyActivity>();
    intel = std::make_shared<IntelDailyActivity>();
}

float LevelManager::progress() const {
    return campaign->campaignProgress();
}

// The square root lifts early progress: a quarter of the campaign, 0.25, reads as 0.5, while 0 and
// 1 stay as they are.
float LevelManager::userProgress() const {
    return std::sqrt(progress());
}

bool LevelManager::act1completed() const {
    return campaign->actIndex > 1;
}

std::vector<std::shared_ptr<Weapon>> LevelManager::GetGridWeapons() const {
    // Campaign, then Tower, then Vivadovi, then the combat-event tiers: a weapon that an unfinished
    // event run carries must not be dismantled under it either.
    auto weapons = campaign->GetGridWeapons();
    for (const auto& weapon : tower->GetGridWeapons()) weapons.push_back(weapon);
    for (const auto& weapon : vivadovi->GetGridWeapons()) weapons.push_back(weapon);
    // Unlike the activities above, the combat events live outside this object and may not exist
    // yet.
    if (GameState::CombatEvents)
        for (const auto& event : GameState::CombatEvents->events)
            for (const auto& tier : event->tiers) {
                const auto& grid = tier->grid();
                // A finished run frees its weapons, and a tier without a grid, combat manager or
                // loadout has none to report.
                if (!grid || grid->completed || !grid->combatManager || !grid->combatManager->equippedWeapons)
                    continue;
                // Empty slots are null in the loadout and must not reach the result.
                for (const auto& weapon : *grid->combatManager->equippedWeapons)
                    if (weapon) weapons.push_back(weapon);
            }
    return weapons;
}

// Checks run in a fixed order and the first one that fails gives both the status and the text
// shown. Reordering them changes what the player is told when several conditions block the same
// level. The profile must be set, as it is read without a check.
LevelStatusInfo LevelManager::GetLevelStatusInfo(const Level& level) {
    if (level.lockedByAdditionalLevel()) {
        auto additional = Level::GetLevel(level.additionalPrevLevelUid);
        std::string collectionName;
        // The owner is a weak reference, so a collection that is gone leaves its name empty. If
        // the level itself is not found, the message falls back to its raw uid.
        if (additional)
            if (auto collection = additional->owner.lock()) collectionName = collection->name;
        return LevelStatusInfo(LevelStatus::Locked,
                               "Complete <color=white>" + collectionName + "//" +
                                   (additional ? additional->name : level.additionalPrevLevelUid) +
                                   "</color> to Unlock");
    }
    if (level.requiredPlayerLevel > GameState::profile->level())
        return LevelStatusInfo(LevelStatus::Locked,
                               "Reach Level " + std::to_string(level.requiredPlayerLevel) + " to Unlock");
    if (level.lockedByPreviousLevel())
        return LevelStatusInfo(LevelStatus::Locked,
                               "This Battle is currently locked. Continue playing to unlock.");
    if (level.isCompleted() && !level.replayable)
        return LevelStatusInfo(LevelStatus::CompletedAndLocked, "Successfully completed.");
    // A limit of 0 means no daily limit. With a limit of 3, the third win of the day already
    // blocks the level.
    if (level.dailyWinsLimit > 0 && level.dailyWinsCount >= level.dailyWinsLimit) {
        if (level.refreshable)
            return LevelStatusInfo(LevelStatus::OutOfReplaysRefreshable,
                                   "You have run out of completitions for this mission.");
        return LevelStatusInfo(LevelStatus::OutOfReplays, "You have used all replays for this mission.");
    }
    // Only unlocked weapons that carry the required tags and have enough stars count. If three
    // 2-star weapons are needed and one qualifies, the text ends in "2-Star Weapons 1/3".
    int count = 0;
    for (const auto& weapon : WeaponManager::ALL) {
        if (!weapon || weapon->locked()) continue;
        if (!weapon->HasTags(level.requiredWeaponsTags)) continue;
        if (weapon->stars.level() < level.requiredWeaponsStars) continue;
        ++count;
    }
    if (count < level.requiredWeaponsCount)
        return LevelStatusInfo(LevelStatus::WeaponsRequired,
                               "Required " + std::to_string(level.requiredWeaponsStars) + "-Star Weapons " +
                                   std::to_string(count) + "/" + std::to_string(level.requiredWeaponsCount));
    // The cooldown comes last, so it is reported only for a level that is otherwise playable.
    if (level.isCooldownLocked())
        return LevelStatusInfo(LevelStatus::CooldownLocked,
                               "You must wait before attempting to battle again.");
    return LevelStatusInfo(LevelStatus::Unlocked, "Level unlocked");
}

// Kept as a stub that logs an error, so a caller has to handle the null result.
std::shared_ptr<ItemsCollection> LevelManager::SimulateBattle(const std::shared_ptr<Level>& /*level*/) {
    Debug::LogError("Battle simmulation is deprecated");
    return nullptr;
}

// Warehouse and intel are left out of the node, so their state starts anew with each session.
JSONNode LevelManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["campaign"] = campaign->GetObjectJSON();
    node["idle"] = idle->GetObjectJSON();
    node["raven"] = raven->GetObjectJSON();
    node["challenges"] = challenges->GetObjectJSON();
    node["tower"] = tower->GetObjectJSON();
    node["vivadovi"] = vivadovi->GetObjectJSON();
    // Kept at the end so older readers see the keys they know first.
    node["baseVirav"] = baseVirav->GetObjectJSON();
    return node;
}

// The campaign is restored first because the Base Virav fallback below reads its completed level
// count. Keys must match those in GetObjectJSON.
void LevelManager::LoadObjectFromJSON(const JSONNode& node) {
    campaign->LoadObjectFromJSON(node["campaign"]);
    idle->LoadObjectFromJSON(node["idle"]);
    raven->LoadFromJSON(node["raven"]);
    challenges->LoadObjectFromJSON(node["challenges"]);
    tower->LoadObjectFromJSON(node["tower"]);
    vivadovi->LoadObjectFromJSON(node["vivadovi"]);
    // A save from before Base Virav was stored never held it: a player past its threshold gets it
    // unlocked with a fresh map rather than locked for good (the progress event passed 4 long ago).
    if (node["baseVirav"].IsObject())
        baseVirav->LoadObjectFromJSON(node["baseVirav"]);
    else if (campaign->totalCompletedLevels() >= baseViravUnlockedLevel)
        baseVirav->Unlock();
}

void LevelManager::DebugLogLevelData() const {
    for (const auto& collection : levelCollections) {
        Debug::Log("Collection: " + collection->name);
        for (const auto& level : *collection) Debug::Log("        Level name: " + level->name);
    }
}

} // namespace Grimward
