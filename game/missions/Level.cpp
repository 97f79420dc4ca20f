/*
 * Carries a level through its life: built from table values or from saved JSON, asked for its
 * locks, predicted difficulty and map, then marked as won and written back to JSON. A win or a
 * paid refresh is also reported to the owning LevelCollection, which may overwrite the daily win
 * counts of its levels, so the order of those steps matters. The static lookups search the shared
 * list ALL by uid or reward. The estimates read the player's equipped weapon through
 * GameState::profile, which must be set before they are called.
 */
#include "game/missions/Level.h"
#include "game/foundation/JSONUtils.h"

#include "engine/core/Debug.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/Price.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ResolvedReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/SpeciesDB.h"

namespace Grimward {

namespace {
constexpr float kRunSpeedMetresPerSecond = 8.0f;
constexpr int kPrimarySlot = 1;
} // namespace

// LevelsLoader appends each level it reads, and the shared pointers keep those levels alive
// independently of their collections.
std::vector<std::shared_ptr<Level>> Level::ALL;

Level::Level(std::string uid, float timeLimit, float enemyHealthScale, RoomSpeciesList roomSpecies)
    : uid(std::move(uid)), enemyHealthScale(enemyHealthScale), timeLimit(timeLimit),
      firstTimeReward(std::make_shared<RewardContainer>()), reward(std::make_shared<RewardContainer>()),
      roomSpecies(std::move(roomSpecies)) {
    name = "UID: " + this->uid;
}

// Inverse of GetLevelJSON. The optional switches are read only when their key exists, so an absent
// key leaves the default from the header.
Level::Level(const JSONNode& node)
    : firstTimeReward(std::make_shared<RewardContainer>()), reward(std::make_shared<RewardContainer>()) {
    uid = node["uid"].Value();
    name = node["name"].Value();
    m_completed = node["completed"].AsBool();
    requiredDPS = JSONUtils::SavedFloat(node, "requiredDPS", 0, kMaxRequiredDPS, 0);
    reward->LoadObjectFromJSON(node["reward"]);
    if (ExtMethods::KeyExist(node, "customLevel")) customLevel = node["customLevel"].Value();
    if (node.HasKey("infiniteAmmo")) infiniteAmmo = node["infiniteAmmo"].AsBool();
    if (node.HasKey("invincibleHero")) invincibleHero = node["invincibleHero"].AsBool();
    if (node.HasKey("suppressWinScreen")) suppressWinScreen = node["suppressWinScreen"].AsBool();
    const JSONNode& rooms = node["roomSpecies"];
    for (int i = 0; rooms.IsArray() && i < rooms.Count(); ++i) {
        auto type = ParseUtils::ParseEnum<SpeciesType>(rooms[i].Value());
        std::shared_ptr<Species> species;
        // The first species of the matching type wins. With no match the room is still added,
        // holding a null species, so later rooms keep their index.
        for (const auto& candidate : SpeciesDB::speciesDB)
            if (!species && candidate->type == type) species = candidate;
        roomSpecies.push_back({species});
    }
    timeLimit = node["timeLimit"].AsFloat();
    timeBonus = node["timeBonus"].AsFloat();
    if (node.HasKey("weaponTag"))
        requiredWeaponsTags = {ParseUtils::ParseEnum<WeaponTag>(node["weaponTag"].Value())};
}

// The empty check comes first because looking up an unknown uid logs an error.
bool Level::lockedByAdditionalLevel() const {
    return !additionalPrevLevelUid.empty() && !IsLevelCompleted(additionalPrevLevelUid);
}

// A level without a living collection has no cooldown.
bool Level::isCooldownLocked() const {
    auto collection = owner.lock();
    return collection && collection->isCooldownLocked();
}

std::shared_ptr<Level> Level::GetLevel(const std::string& uid) {
    for (const auto& level : ALL)
        if (level->uid == uid) return level;
    Debug::LogError("cant't find level " + uid);
    return nullptr;
}

std::vector<std::shared_ptr<Level>> Level::GetLevelsByItem(ItemType itemType) {
    std::vector<std::shared_ptr<Level>> found;
    for (const auto& level : ALL)
        if (level->HasReward(itemType)) found.push_back(level);
    return found;
}

bool Level::IsLevelCompleted(const std::string& uid) {
    // A uid the registry lacks counts as not completed, so a level that names it stays locked.
    auto level = GetLevel(uid);
    return level && level->isCompleted();
}

// The level's own count rises before the collection is told, because a collection with a shared
// count then overwrites it with its own total. The first-time reward is decided before m_completed
// is set; the other way round it would never be paid.
ResolvedReward Level::SetCompleteAndGetReward() {
    ++dailyWinsCount;
    if (auto collection = owner.lock()) collection->LevelCompleted();
    ResolvedReward result = reward->ResolveReward();
    if (!m_completed) result.AddReward(firstTimeReward->ResolveReward());
    m_completed = true;
    return result;
}

bool Level::HasReward(ItemType itemType) const {
    return reward && reward->HasItem(itemType);
}

Map* Level::GetMap(std::shared_ptr<DamageDirector> damageDirector, std::shared_ptr<DropSpawner> dropSpawner) {
    if (!mapBuilder) {
        Debug::LogError("Level " + uid + ": no map builder registered");
        return nullptr;
    }
    return mapBuilder(*this, std::move(damageDirector), std::move(dropSpawner));
}

// Walking time plus shooting time, in seconds. A length of 80 at speed multiplier 1 takes 10 s,
// and an enemyHealthScale of 1000 against 100 dps adds 10 s, giving 20. Without a weapon in the
// primary slot the result is 0.
float Level::GetPredictedRunTime() const {
    const auto& loadout = GameState::profile->equippedWeapons;
    auto weapon = loadout ? loadout->GetEquippedWeapon(kPrimarySlot) : nullptr;
    if (!weapon) return 0;
    return levelLength / (weapon->stats.speedMultiplier() * kRunSpeedMetresPerSecond) +
           enemyHealthScale / weapon->stats.dps();
}

// Rates the share of the time limit the predicted run uses up: 54 s of 60 is 0.9, hence Hard. The
// tests run from the highest bound down, so the first match is the right band.
Difficulty Level::GetDifficulty() const {
    const float r = GetPredictedRunTime() / timeLimit;
    if (r > 0.95f) return Difficulty::Impossible;
    if (r > 0.85f) return Difficulty::Hard;
    if (r > 0.75f) return Difficulty::Challenging;
    return Difficulty::Easy;
}

std::string Level::RequredWeaponAsString(const std::string& requirementsColor) const {
    if (requiredWeaponsTags.empty()) return "All weapons can deal damage";
    return "Only <color=" + requirementsColor + ">" + ExtMethods::Flatten(requiredWeaponsTags, ",") +
           "</color> weapons can deal damage";
}

// A missing price or a failed charge changes nothing. The save comes last so that it follows both
// the charge and the cleared counts.
bool Level::Refresh() {
    if (!refreshPrice || !refreshPrice->Charge()) return false;
    if (auto collection = owner.lock()) collection->OnLevelRefresh();
    dailyWinsCount = 0;
    GameState::SaveProfile();
    return true;
}

void Level::Reset() {
    dailyWinsCount = 0;
    if (refreshPrice) refreshPrice->Reset();
}

// Switches are written only when true. Each room is stored as the type of its first species, and
// only the first weapon tag is kept, so a reloaded level has one species per room and at most one
// tag.
JSONNode Level::GetLevelJSON() const {
    JSONNode node = JSONNode::Object();
    node["uid"] = uid;
    node["name"] = name;
    node["completed"] = m_completed;
    node["requiredDPS"] = requiredDPS;
    node["reward"] = reward->GetObjectJSON();
    if (!customLevel.empty()) node["customLevel"] = customLevel;
    if (infiniteAmmo) node["infiniteAmmo"] = true;
    if (invincibleHero) node["invincibleHero"] = true;
    if (suppressWinScreen) node["suppressWinScreen"] = true;
    JSONNode rooms = JSONNode::Array();
    for (const auto& room : roomSpecies)
        if (!room.empty() && room.front()) rooms.Add(ToString(room.front()->type));
    node["roomSpecies"] = rooms;
    node["timeLimit"] = timeLimit;
    node["timeBonus"] = timeBonus;
    if (!requiredWeaponsTags.empty()) node["weaponTag"] = ToString(requiredWeaponsTags.front());
    return node;
}

} // namespace Grimward
