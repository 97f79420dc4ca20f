/*
 * Builds the shared enemy species from one static table and answers questions about them: lookup,
 * unlocking, random draws for rooms, and codex rewards. The rows feed a catalogue made once; the
 * static members and the public list point at those same instances, so species can be compared by
 * pointer. Constructing SpeciesDB fills in the counter weapons, which the catalogue leaves empty.
 * Unlocking is worked out from game progress at each call, while claims are kept in lists that go
 * to and from JSON.
 */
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

// One row per species, in catalogue order: every first-match lookup and every list a player sees
// follows it.
struct SpeciesRow {
    SpeciesType type;
    const char* prefab;
    const char* name;
    SpeciesAttackRange range;
    const char* origin;
    const char* speed;
    const char* damage;
    WeaponTag vulnerability;
    int levelUnlocked;
    int count;
    RoomType roomType;
    std::vector<WeaponTag> counterWeapons; // best first
};

// Row order differs from the enum's numbers: Fire_Imp is 2 in the enum but sits at index 3 here,
// so rows must not be indexed by type. The static local is built on first use, which lets the
// static members below read it during their own initialization.
const std::vector<SpeciesRow>& Rows() {
    using enum WeaponTag;
    using Range = SpeciesAttackRange;
    // clang-format off
    static const std::vector<SpeciesRow> rows = {
        {SpeciesType::Dog,        "DobermanZombie",         "Hellhound",         Range::Melee,  "Earth", "High", "Low",
         Impact,   2, 5, RoomType::Small,   {Pistol, Shotgun, SMG, Assault_Rifle, Sniper_Rifle}},
        {SpeciesType::Zombie,     "EnemyZombie",            "Dezavivezu Zombie", Range::Melee,  "Earth", "Low",  "High",
         Impact,   1, 5, RoomType::Generic, {Assault_Rifle, SMG, Shotgun, Pistol, Sniper_Rifle}},
        {SpeciesType::Minigunner, "EnemySoldierMiniGunner", "Dead Soldier",      Range::Long,   "Earth", "Low",  "High",
         Impact,   6, 3, RoomType::Long,    {Sniper_Rifle, Assault_Rifle, SMG, Shotgun, Pistol}},
        {SpeciesType::Fire_Imp,   "EnemyImpFire",           "Fire Imp",          Range::Medium, "Hell",  "Low",  "Low",
         Puncture, 4, 5, RoomType::Generic, {Assault_Rifle, SMG, Pistol, Shotgun, Sniper_Rifle}},
        {SpeciesType::Rhino,      "Rhino",                  "Fiend",             Range::Melee,  "Void",  "High", "High",
         Slash,    9, 1, RoomType::Arena,   {Shotgun, Sniper_Rifle, Pistol, Assault_Rifle, SMG}},
    };
    // clang-format on
    return rows;
}

// The five shared instances, made once from the rows, in the rows' order.
const std::vector<std::shared_ptr<Species>>& Catalogue() {
    // The lambda runs once, so later calls return the same objects. Entry i comes from row i, and
    // the SpeciesDB constructor relies on that pairing.
    static const std::vector<std::shared_ptr<Species>> catalogue = [] {
        std::vector<std::shared_ptr<Species>> made;
        for (const SpeciesRow& r : Rows())
            made.push_back(std::make_shared<Species>(r.type, r.prefab, r.name, r.range, r.origin, r.speed,
                                                     r.damage, r.vulnerability, r.levelUnlocked,
                                                     SpeciesSpawnRules(r.count, r.roomType)));
        return made;
    }();
    return catalogue;
}

// Reads Catalogue() rather than speciesDB, because the static members that call it are initialized
// before speciesDB.
std::shared_ptr<Species> Entry(SpeciesType type) {
    for (const auto& species : Catalogue())
        if (species->type == type) return species;
    return nullptr;
}
} // namespace

const std::shared_ptr<Species> SpeciesDB::Zombie = Entry(SpeciesType::Zombie);
const std::shared_ptr<Species> SpeciesDB::Dog = Entry(SpeciesType::Dog);
const std::shared_ptr<Species> SpeciesDB::Minigunner = Entry(SpeciesType::Minigunner);
const std::shared_ptr<Species> SpeciesDB::FireImp = Entry(SpeciesType::Fire_Imp);
const std::shared_ptr<Species> SpeciesDB::Rhino = Entry(SpeciesType::Rhino);

std::vector<std::shared_ptr<Species>> SpeciesDB::speciesDB = Catalogue();

SpeciesDB::SpeciesDB(std::shared_ptr<IGameProgress> gameProgress)
    : m_gameProgress(std::move(gameProgress)), m_unlockReward(ItemType::crystals, kUnlockRewardCrystals) {
    speciesDB = Catalogue();
    // Writes into the shared instances, so the lists show through every pointer to a species.
    // Constructing a second SpeciesDB sets the same values again.
    for (std::size_t i = 0; i < Rows().size(); ++i)
        Catalogue()[i]->SetCounterWeapons(Rows()[i].counterWeapons);
}

// The level played next: progress 3 gives 4, which unlocks Zombie (1), Dog (2) and Fire Imp (4).
// With no progress object the level is 1 and only Zombie is open.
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

// Shuffles first and then cuts the tail, so no species is drawn twice. With 3 unlocked, a count of
// 2 keeps two, 5 keeps all three, and -1 keeps none.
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

// Gives exactly one room, which is empty when count is 0; TakeRandom(0) gives no rooms at all.
RoomSpeciesList SpeciesDB::TakeRandomOneRoom(int count) const {
    return {DrawUnlocked(count)};
}

int SpeciesDB::UnlockedCount() const {
    return static_cast<int>(GetUnlockedSpecies().size());
}

bool SpeciesDB::IsRewardAvailable() const {
    return unclaimedRewardSpecies() != nullptr;
}

// Goes in catalogue order, so at level 2 with nothing claimed it gives Dog before Zombie.
std::shared_ptr<Species> SpeciesDB::unclaimedRewardSpecies() const {
    for (const auto& species : speciesDB)
        if (IsUnlocked(*species) && !IsRewardClaimed(species)) return species;
    return nullptr;
}

bool SpeciesDB::IsRewardClaimed(const std::shared_ptr<Species>& species) const {
    return std::find(rewardClaimedSpecies.begin(), rewardClaimedSpecies.end(), species) !=
           rewardClaimedSpecies.end();
}

// A null or already claimed species is ignored, so the crystals are paid once per species. Whether
// it is unlocked is not checked here; the caller decides that.
void SpeciesDB::ClaimReward(const std::shared_ptr<Species>& species) {
    if (!species || IsRewardClaimed(species)) return;
    // Recorded before the inventory change, so the save that the addition requests holds the claim.
    rewardClaimedSpecies.push_back(species);
    GameState::profile->inventory->Add(m_unlockReward);
}

JSONNode SpeciesDB::GetObjectJSON() const {
    JSONNode array = JSONNode::Array();
    for (const auto& species : rewardClaimedSpecies) array.Add(ToString(species->type));
    for (const auto& held : heldClaims) array.Add(held);
    return array;
}

void SpeciesDB::LoadObjectFromJSON(const JSONNode& node) {
    // Anything but an array leaves the current claims as they are.
    if (!node.IsArray()) return;
    // The saved list replaces the claims held: a second load must not count them twice.
    rewardClaimedSpecies.clear();
    heldClaims.clear();
    for (int i = 0; i < node.Count(); ++i) {
        auto species = GetSpecies(ParseUtils::ParseEnum<SpeciesType>(node[i].Value()));
        // A string that leads to no species is held for the next save; an entry that finds no
        // species and is not a string is dropped.
        if (species)
            rewardClaimedSpecies.push_back(species);
        else if (node[i].IsString())
            heldClaims.push_back(node[i].Value());
    }
}

} // namespace Grimward
