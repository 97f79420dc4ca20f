/*
 * Runs one day's room crawl: it lays out the map from a fixed graph, takes the player from a
 * chosen room through weapon planning into a fight, and books the result. OnUnlock must run first,
 * as it makes the timer, the perk manager and the map. StartMission stores the level and room, the
 * planning callback starts the fight, and OnLevelCompleted uses the stored room to record a win.
 * Health, used weapons and perks carry from room to room until Reset. Saving writes species by
 * prefab name, and loading accepts the stored map only as a whole.
 */
#include "game/missions/activities/BaseViravDailyActivity.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/arsenal/Weapon.h"
#include "game/combat/battle/PerkManager.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/ZVTimer.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/BattleScreens.h"
#include "game/missions/activities/VivadoviDailyActivity.h"

#include <algorithm>

namespace Grimward {

namespace {
// Links are room ids and must point to earlier rows, because CreateMap turns them into pointers to
// rooms it has already made. Rows of one line must be adjacent, since a change of line number is
// how CreateMap finds where a line ends.
struct RoomRow {
    int line;
    std::vector<int> links;
};
// The fixed graph, rooms in id order with the rooms of the line below that open them.
const RoomRow kGraph[BaseViravDailyActivity::kRooms] = {
    {0, {}},       {0, {}},                  // 0, 1
    {1, {0}},      {1, {0, 1}},   {1, {1}},  // 2-4
    {2, {2, 3}},   {2, {3, 4}},              // 5, 6
    {3, {5}},      {3, {5, 6}},   {3, {6}},  // 7-9
    {4, {7, 8}},   {4, {8, 9}},              // 10, 11
    {5, {10}},     {5, {10, 11}}, {5, {11}}, // 12-14
    {6, {12, 13}}, {6, {13, 14}},            // 15, 16
    {7, {15}},     {7, {15, 16}}, {7, {16}}, // 17-19
    {8, {17, 18}}, {8, {18, 19}},            // 20, 21
    {9, {20, 21}},                           // 22
};

int EnemiesOnLine(int line) {
    return line <= 4 ? 1 : (line <= 8 ? 2 : 3);
}

// Both ends are included; Random::Range leaves out its upper bound, hence the + 1.
int RandomId(int first, int last) {
    return Random::Range(first, last + 1);
}

constexpr int kPerksAfterWin = 2;
constexpr int kPerksAfterHardWin = 3;
} // namespace

BaseViravDailyActivity::BaseViravDailyActivity(int unlockedLevel,
                                               std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter)
    : MapActivity(unlockedLevel), m_timeToRewardConverter(std::move(timeToRewardConverter)) {}

// Removes the handler only if OnUnlock added it, so the event keeps no call into a destroyed
// activity.
BaseViravDailyActivity::~BaseViravDailyActivity() {
    if (m_weaponRemovedSubscribed)
        EventManager::onWeaponRemoved.Remove(this, &BaseViravDailyActivity::RemoveUsedWeapon);
}

std::string BaseViravDailyActivity::mapDescription() const {
    return "Map description not implemented";
}

void BaseViravDailyActivity::OnUnlock() {
    timer = std::make_shared<DailyTimer>(1, [this] { Reset(); });
    perks = std::make_shared<PerkManager>();
    health = -1;
    CreateMap();
    if (!m_weaponRemovedSubscribed) {
        EventManager::onWeaponRemoved.Add(this, &BaseViravDailyActivity::RemoveUsedWeapon);
        m_weaponRemovedSubscribed = true;
    }
}

ViravBaseRoom* BaseViravDailyActivity::GetRoom(int id) const {
    for (const auto& room : viravBaseRooms)
        if (room->id == id) return room.get();
    return nullptr;
}

void BaseViravDailyActivity::CreateMap() {
    // Cleared first, since it points into the rooms destroyed on the next line.
    selectedRoom = nullptr;
    viravBaseRooms.clear();
    int lineStart = 0;
    for (int id = 0; id < kRooms; ++id) {
        const RoomRow& row = kGraph[id];
        std::vector<ViravBaseRoom*> links;
        for (int link : row.links) links.push_back(viravBaseRooms[link].get());
        viravBaseRooms.push_back(
            std::make_unique<ViravBaseRoom>(this, id, row.line, EnemiesOnLine(row.line), std::move(links)));
        // The first test covers the last room, for which there is no row id + 1 to read.
        const bool lineEnds = id + 1 == kRooms || kGraph[id + 1].line != row.line;
        if (lineEnds) {
            if (row.line < kFinalLine) viravBaseRooms[RandomId(lineStart, id)]->hard = true;
            lineStart = id + 1;
        }
    }
    // A static shared by all rooms, so a new map has to set it back.
    ViravBaseRoom::currentLine = 0;
    viravBaseRooms[RandomId(5, 9)]->roomType = ViravBaseRoomType::Armory;
    viravBaseRooms[RandomId(15, 19)]->roomType = ViravBaseRoomType::Armory;
    viravBaseRooms[RandomId(10, 14)]->roomType = ViravBaseRoomType::MedBay;
}

void BaseViravDailyActivity::StartMission(ViravBaseRoom* room, std::shared_ptr<Level> roomLevel) {
    // Both are stored before planning, because StartSelectedLevel reads the level and
    // OnLevelCompleted the room. A null set from planning becomes an empty WeaponSet.
    level = std::move(roomLevel);
    selectedRoom = room;
    BattleScreens::Plan(
        level, usedWeapons, m_lastSelectedWeapon,
        [this](std::shared_ptr<WeaponSet> set) { StartSelectedLevel(set ? *set : WeaponSet()); });
}

void BaseViravDailyActivity::StartSelectedLevel(WeaponSet weaponSet) {
    if (!level) return;
    level->startingHealth = health;
    level->combatStatsModifier = perks;
    EventManager::TriggerEvent(ZVEvent::BaseViravStarted);
    BattleScreens::Fight(level, weaponSet, this);
}

void BaseViravDailyActivity::OnLevelCompleted(MissionResults results) {
    // A lost or abandoned battle changes neither health nor used weapons; its set is only
    // remembered so that the next planning can receive it.
    if (results.status != MissionStatus::Win) {
        m_lastSelectedWeapon = std::make_shared<WeaponSet>(results.weapons);
    } else {
        for (const auto& weapon : results.weapons.ToArray())
            if (weapon) usedWeapons.push_back(weapon);
        m_lastSelectedWeapon.reset();
        health = results.health;
        if (selectedRoom) {
            selectedRoom->RoomCompleted();
            if (ViravBaseRoom::currentLine != kFinalLine)
                perksAvailable = selectedRoom->hard ? kPerksAfterHardWin : kPerksAfterWin;
        }
        EventManager::TriggerEvent(ZVEvent::BaseViravLevelCompleted);
    }
    GameState::SaveProfile();
}

std::vector<std::shared_ptr<Perk>> BaseViravDailyActivity::GetRandomPerks() const {
    if (!perks) return {};
    return perks->GetRandomPerks(perksAvailable);
}

// One pick ends the offer, whatever its size; passing null drops the offer without taking a perk.
void BaseViravDailyActivity::PickAPerk(std::shared_ptr<Perk> perk) {
    if (perks && perk) perks->PerkTaken(std::move(perk));
    perksAvailable = 0;
}

void BaseViravDailyActivity::RestoreHealth() {
    health = -1;
}

std::shared_ptr<Weapon> BaseViravDailyActivity::RestoreRandomWeapon() {
    if (usedWeapons.empty()) return nullptr;
    const int index = Random::Range(0, static_cast<int>(usedWeapons.size()));
    auto weapon = usedWeapons[index];
    usedWeapons.erase(usedWeapons.begin() + index);
    return weapon;
}

// Handler of onWeaponRemoved. The remembered set is updated too, otherwise the next planning would
// receive a weapon that is gone.
void BaseViravDailyActivity::RemoveUsedWeapon(std::shared_ptr<Weapon> weapon) {
    std::erase(usedWeapons, weapon);
    if (m_lastSelectedWeapon) m_lastSelectedWeapon->RemoveWeapon(weapon);
}

bool BaseViravDailyActivity::RestoreWeapon(const std::shared_ptr<Weapon>& weapon) {
    // Charges before touching the list, so a failed payment leaves the weapon used and returns
    // false.
    if (!m_restorePrice.Charge()) return false;
    if (GameState::Analytics)
        GameState::Analytics->TrackHardCurrencySpend(VivadoviDailyActivity::kRestoreSpendName,
                                                     kRestoreCrystals, 1);
    std::erase(usedWeapons, weapon);
    return true;
}

// Listeners of onReset are called last, when the new map, full health and emptied weapon lists are
// already in place.
void BaseViravDailyActivity::Reset() {
    CreateMap();
    if (perks) perks->Reset();
    health = -1;
    usedWeapons.clear();
    heldUsedWeapons.clear();
    // A pending perk choice survives midnight: it was earned by a room already won.
    onReset();
}

void BaseViravDailyActivity::SaveToJSON(JSONNode& node) const {
    if (timer) node["baseViravTimer"] = timer->GetObjectJSON();
    node["health"] = health;
    node["currentLine"] = ViravBaseRoom::currentLine;
    node["perksAvailable"] = perksAvailable;
    if (perks) node["perks"] = perks->GetObjectJSON();
    node["usedWeapons"] = VivadoviDailyActivity::UsedWeaponsJSON(usedWeapons, heldUsedWeapons);
    JSONNode rooms = JSONNode::Array();
    for (const auto& room : viravBaseRooms) {
        JSONNode entry = JSONNode::Object();
        entry["id"] = room->id;
        entry["type"] = std::string(EnumName(room->roomType));
        entry["hard"] = room->hard;
        entry["completed"] = room->completed;
        JSONNode species = JSONNode::Array();
        for (const auto& s : room->roomSpecies)
            if (s) species.Add(JSONNode(s->prefabName));
        entry["species"] = species;
        rooms.Add(entry);
    }
    node["rooms"] = rooms;
}

namespace {
// Holds a room read from the save until the whole map has passed, so a bad entry cannot leave the
// live map half changed.
struct StoredRoom {
    ViravBaseRoomType type = ViravBaseRoomType::Enemy;
    bool hard = false, completed = false;
    std::vector<std::shared_ptr<Species>> species;
};

bool ReadRoomType(const std::string& name, ViravBaseRoomType& type) {
    for (const auto& member : EnumMembers<ViravBaseRoomType>())
        if (member.name == name) {
            type = member.value;
            return true;
        }
    return false;
}

// All 23 rooms by id, each with a known type and species, or nothing.
bool ReadRooms(const JSONNode& array, std::vector<StoredRoom>& rooms) {
    if (!array.IsArray() || array.Count() != BaseViravDailyActivity::kRooms) return false;
    rooms.assign(BaseViravDailyActivity::kRooms, StoredRoom{});
    std::vector<bool> seen(BaseViravDailyActivity::kRooms, false);
    for (int i = 0; i < array.Count(); ++i) {
        const JSONNode entry = array[i];
        if (!entry.IsObject() || !entry["id"].IsNumber()) return false;
        const int id = entry["id"].AsInt();
        // With exactly 23 entries, refusing repeats and ids out of range means that each id from 0
        // to 22 appears once.
        if (id < 0 || id >= BaseViravDailyActivity::kRooms || seen[id]) return false;
        seen[id] = true;
        StoredRoom& room = rooms[id];
        if (!ReadRoomType(entry["type"].Value(), room.type)) return false;
        room.hard = entry["hard"].AsBool();
        room.completed = entry["completed"].AsBool();
        const JSONNode species = entry["species"];
        if (!species.IsArray()) return false;
        for (int s = 0; s < species.Count(); ++s) {
            auto found = GameState::Species ? GameState::Species->GetSpecies(species[s].Value()) : nullptr;
            if (!found) return false;
            room.species.push_back(found);
        }
        // Rooms of other types may have no species; an Enemy room needs at least one.
        if (room.type == ViravBaseRoomType::Enemy && room.species.empty()) return false;
    }
    return true;
}
} // namespace

void BaseViravDailyActivity::LoadFromJSON(const JSONNode& node) {
    // Read ahead of the map check, so the timer is restored even when the stored rooms are
    // refused.
    if (timer) timer->LoadObjectFromJSON(node["baseViravTimer"]);
    std::vector<StoredRoom> stored;
    if (!ReadRooms(node["rooms"], stored)) {
        // A missing map passes quietly, a malformed one is logged. Either way the return also
        // skips the stored line, health, perks and used weapons, which go with that map.
        if (node.HasKey("rooms"))
            Debug::LogWarning("Base Virav: stored rooms are not a map of 23; keeping today's");
        return;
    }
    for (int id = 0; id < kRooms; ++id) {
        ViravBaseRoom& room = *viravBaseRooms[id];
        room.roomType = stored[id].type;
        room.hard = stored[id].hard;
        room.completed = stored[id].completed;
        room.roomSpecies = stored[id].species;
    }
    const int line = node["currentLine"].AsInt();
    // 10 is allowed too, one past the last line; 11 or -1 becomes 0.
    ViravBaseRoom::currentLine = line >= 0 && line <= kLines ? line : 0;
    // Full health is -1; a stored health of 0 or below (no hero wins with it) reads as full.
    const float loadedHealth = node["health"].IsNumber() ? node["health"].AsFloat() : -1.0f;
    health = loadedHealth > 0 || loadedHealth == -1.0f ? loadedHealth : -1.0f;
    const int offered = node["perksAvailable"].AsInt();
    // An offer below 0 or above 3, the count after a hard win, is read as none: 5 becomes 0.
    perksAvailable = offered >= 0 && offered <= kPerksAfterHardWin ? offered : 0;
    if (perks) perks->LoadObjectFromJSON(node["perks"]);
    usedWeapons = VivadoviDailyActivity::ReadUsedWeapons(node["usedWeapons"], heldUsedWeapons);
}

} // namespace Grimward
