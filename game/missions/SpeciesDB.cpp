#include "game/missions/SpeciesDB.h"

#include "engine/core/Debug.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/IGameProgress.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/Profile.h"

#include <algorithm>

namespace Grimward {

namespace {
constexpr int kUnlockRewardCrystals = 100;

std::shared_ptr<Species> MakeSpecies(SpeciesType type, const char* prefab, const char* name,
                                     SpeciesAttackRange range, const char* origin, const char* speed,
                                     const char* damage, WeaponTag vulnerability, int levelUnlocked,
                                     int count, RoomType roomType) {
    return std::make_shared<Species>(type, prefab, name, range, origin, speed, damage, vulnerability,
                                     levelUnlocked, SpeciesSpawnRules(count, roomType));
}
} // namespace

const std::shared_ptr<Species> SpeciesDB::Zombie =
    MakeSpecies(SpeciesType::Zombie, "EnemyZombie", "Dezavivezu Zombie", SpeciesAttackRange::Melee, "Earth",
                "Low", "High", WeaponTag::Impact, 1, 5, RoomType::Generic);
const std::shared_ptr<Species> SpeciesDB::Dog =
    MakeSpecies(SpeciesType::Dog, "DobermanZombie", "Hellhound", SpeciesAttackRange::Melee, "Earth", "High",
                "Low", WeaponTag::Impact, 2, 5, RoomType::Small);
const std::shared_ptr<Species> SpeciesDB::Minigunner =
    MakeSpecies(SpeciesType::Minigunner, "EnemySoldierMiniGunner", "Dead Soldier", SpeciesAttackRange::Long,
                "Earth", "Low", "High", WeaponTag::Impact, 6, 3, RoomType::Long);
const std::shared_ptr<Species> SpeciesDB::FireImp =
    MakeSpecies(SpeciesType::Fire_Imp, "EnemyImpFire", "Fire Imp", SpeciesAttackRange::Medium, "Hell", "Low",
                "Low", WeaponTag::Puncture, 4, 5, RoomType::Generic);
const std::shared_ptr<Species> SpeciesDB::Rhino =
    MakeSpecies(SpeciesType::Rhino, "Rhino", "Fiend", SpeciesAttackRange::Melee, "Void", "High", "High",
                WeaponTag::Slash, 9, 1, RoomType::Arena);

std::vector<std::shared_ptr<Species>> SpeciesDB::speciesDB = {Dog, Zombie, Minigunner, FireImp, Rhino};

SpeciesDB::SpeciesDB(std::shared_ptr<IGameProgress> gameProgress)
    : m_gameProgress(std::move(gameProgress)), m_unlockReward(ItemType::crystals, kUnlockRewardCrystals) {
    speciesDB = {Dog, Zombie, Minigunner, FireImp, Rhino};
    using enum WeaponTag;
    Zombie->SetCounterWeapons({Assault_Rifle, SMG, Shotgun, Pistol, Sniper_Rifle});
    Dog->SetCounterWeapons({Pistol, Shotgun, SMG, Assault_Rifle, Sniper_Rifle});
    Minigunner->SetCounterWeapons({Sniper_Rifle, Assault_Rifle, SMG, Shotgun, Pistol});
    FireImp->SetCounterWeapons({Assault_Rifle, SMG, Pistol, Shotgun, Sniper_Rifle});
    Rhino->SetCounterWeapons({Shotgun, Sniper_Rifle, Pistol, Assault_Rifle, SMG});
}

int SpeciesDB::m_level() const {
    return (m_gameProgress ? m_gameProgress->gameProgress() : 0) + 1;
}

bool SpeciesDB::IsUnlocked(const Species& species) const {
    return species.levelUnlocked <= m_level();
}

std::shared_ptr<Species> SpeciesDB::GetSpecies(SpeciesType type) const {
    for (const auto& species : speciesDB)
        if (species->type == type) return species;
    Debug::Log("Species " + ToString(type) + " not found");
    return nullptr;
}

std::shared_ptr<Species> SpeciesDB::GetSpecies(const std::string& prefabName) const {
    for (const auto& species : speciesDB)
        if (species->prefabName == prefabName) return species;
    Debug::Log("Species " + prefabName + " not found");
    return nullptr;
}

std::vector<std::shared_ptr<Species>> SpeciesDB::GetUnlockedSpecies() const {
    std::vector<std::shared_ptr<Species>> unlocked;
    for (const auto& species : speciesDB)
        if (IsUnlocked(*species)) unlocked.push_back(species);
    return unlocked;
}

std::vector<std::shared_ptr<Species>> SpeciesDB::DrawUnlocked(int count) const {
    auto drawn = ExtMethods::Shuffle(GetUnlockedSpecies());
    if (count < static_cast<int>(drawn.size())) drawn.resize(std::max(0, count));
    return drawn;
}

RoomSpeciesList SpeciesDB::TakeRandom(int count) const {
    RoomSpeciesList rooms;
    for (auto& species : DrawUnlocked(count)) rooms.push_back({species});
    return rooms;
}

RoomSpeciesList SpeciesDB::TakeRandomOneRoom(int count) const {
    return {DrawUnlocked(count)};
}

int SpeciesDB::UnlockedCount() const {
    return static_cast<int>(GetUnlockedSpecies().size());
}

bool SpeciesDB::IsRewardAvailable() const {
    return unclaimedRewardSpecies() != nullptr;
}

std::shared_ptr<Species> SpeciesDB::unclaimedRewardSpecies() const {
    for (const auto& species : speciesDB)
        if (IsUnlocked(*species) && !IsRewardClaimed(species)) return species;
    return nullptr;
}

bool SpeciesDB::IsRewardClaimed(const std::shared_ptr<Species>& species) const {
    return std::find(rewardClaimedSpecies.begin(), rewardClaimedSpecies.end(), species) !=
           rewardClaimedSpecies.end();
}

void SpeciesDB::ClaimReward(const std::shared_ptr<Species>& species) {
    if (!species || IsRewardClaimed(species)) return;
    // Recorded before the inventory change, so the save that the addition requests holds the claim.
    rewardClaimedSpecies.push_back(species);
    GameState::profile->inventory->Add(m_unlockReward);
}

JSONNode SpeciesDB::GetObjectJSON() const {
    JSONNode array = JSONNode::Array();
    for (const auto& species : rewardClaimedSpecies) array.Add(ToString(species->type));
    return array;
}

void SpeciesDB::LoadObjectFromJSON(const JSONNode& node) {
    if (!node.IsArray()) return;
    for (int i = 0; i < node.Count(); ++i) {
        auto species = GetSpecies(ParseUtils::ParseEnum<SpeciesType>(node[i].Value()));
        if (species) rewardClaimedSpecies.push_back(species);
    }
}

} // namespace Grimward
