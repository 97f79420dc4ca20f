/*
 * Extends a running battle one room at a time. CreateMap places only the opening room and
 * subscribes to the map's completion event; each completion then calls SpawnNextRoom, which
 * subclasses may replace, and publishes the new room to the map. The entries of roomSpecies are
 * used up in order, one per enemy room, and when they run out the end room closes the chain.
 */
#include "game/combat/battle/OnTheFlyMapGenerator.h"

#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/missions/Level.h"

#include "engine/core/Random.h"

namespace Grimward {

void OnTheFlyMapGenerator::CreateMap(int /*roomsCount*/) {
    m_totalRoomsCount = static_cast<int>(m_level->roomSpecies.size());
    m_roomsCreated = 0;
    AddRoom("StartRoomElevator");
    std::weak_ptr<OnTheFlyMapGenerator> weak = weak_from_this();
    // The map owns the callback and with it this generator, for as long as the map lives.
    if (auto self = weak.lock()) map->onRoomComplete.Add([self] { self->OnRoomComplete(); });
}

// By the time this runs the map has found no next room, so entering the new one is left to this
// method. The room list and path are refreshed before Init and OnRoomEnter, so both see a map that
// already contains the room.
void OnTheFlyMapGenerator::OnRoomComplete() {
    if (m_ended) return;
    GrimwardRoom* before = rooms.empty() ? nullptr : rooms.back();
    SpawnNextRoom();
    GrimwardRoom* last = rooms.empty() ? nullptr : rooms.back();
    if (!last || last == before) return;
    map->rooms.assign(rooms.begin(), rooms.end());
    map->RebuildPath();
    last->Init(map, m_damageDirector);
    last->OnRoomEnter();
}

// The upper bound of Range is excluded: difficulty 0 draws from 2 up to but not including 4, so 2
// or 3.
int OnTheFlyMapGenerator::NextEnemyCount() {
    const int low = 2 + m_difficulty;
    m_difficulty = (m_difficulty + 1) % 3;
    return Random::Range(low, low + 2);
}

void OnTheFlyMapGenerator::SpawnNormalRoom() {
    AddRoom(std::string());
    MapGenerator::SpawnEnemies(m_level->roomSpecies[static_cast<size_t>(m_roomsCreated)], NextEnemyCount());
    ++m_roomsCreated;
}

void OnTheFlyMapGenerator::SpawnFinalRoom() {
    AddEndRoom(kDefaultEndRoom);
    m_ended = true;
}

// The chance starts at 0, gains 1 after a normal room if specialRoomsGrow allows it, and falls
// back to 0 after a special one. Special rooms use up no species entry, so two entries give
// normal, special, normal, end. The end check comes first, so no special room follows the last
// normal one.
void OnTheFlyMapGenerator::SpawnNextRoom() {
    if (m_roomsCreated >= m_totalRoomsCount) {
        SpawnFinalRoom();
        return;
    }
    if (Random::value() < m_specialRoomChance) {
        AddSpecialRoom(std::string());
        if (m_level->perksEnabled) SpawnPerkTrigger();
        m_specialRoomChance = 0;
        return;
    }
    SpawnNormalRoom();
    if (specialRoomsGrow()) m_specialRoomChance += 1;
}

void ArenasMapGenerator::CreateMap(int /*roomsCount*/) {
    m_totalRoomsCount = static_cast<int>(m_level->roomSpecies.size());
    m_roomsCreated = 0;
    AddArenaRoom(std::string());
    // The generator must already be owned by a shared_ptr here, since shared_from_this throws
    // otherwise.
    if (auto self = std::static_pointer_cast<ArenasMapGenerator>(shared_from_this()))
        map->onRoomComplete.Add([self] { self->OnRoomComplete(); });
}

void ArenasMapGenerator::SpawnNextRoom() {
    // The finished arena goes; the next one starts where it ended.
    if (!rooms.empty()) {
        Object::Destroy(rooms.back()->gameObject());
        // Emptied so that the list copied to the map, and the path built from it, cover the new
        // arena alone.
        rooms.clear();
    }
    if (m_roomsCreated >= m_totalRoomsCount) {
        SpawnFinalRoom();
        return;
    }
    AddArenaRoom(std::string());
    MapGenerator::SpawnEnemies(m_level->roomSpecies[static_cast<size_t>(m_roomsCreated)], NextEnemyCount());
    ++m_roomsCreated;
}

} // namespace Grimward
