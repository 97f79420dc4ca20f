/*
 * Assembles a map as a chain of pooled rooms. GetMap creates the map object, lets the subclass's
 * CreateMap add rooms through the Add methods, then copies the finished list into the map.
 * PlaceRoom is the common step behind those methods: it aligns a room to nextRoomOrigin and moves
 * that origin on to the room's own anchor, so the order of calls is the layout. The spawning
 * methods act on the room placed last.
 */
#include "game/combat/battle/MapGenerator.h"

#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/missions/Level.h"

#include "engine/core/Debug.h"

#include <cmath>

namespace Grimward {

namespace {
// Logs the missing pool once per request and returns null, which callers must check before use.
CombatObjectsPool* Pool() {
    if (!CombatObjectsPool::ME) Debug::LogError("No combat objects pool to build the map from");
    return CombatObjectsPool::ME;
}
} // namespace

Map* MapGenerator::GetMap(const Level& level) {
    GameObject* mapObject = GameObject::Create("Map");
    map = mapObject->AddComponent<Map>();
    rooms.clear();
    // The first room aligns to the map object itself.
    nextRoomOrigin = mapObject->transform();
    // A room count of zero or less means no limit set, and kUnlimitedRooms is passed instead.
    CreateMap(level.roomCount > 0 ? level.roomCount : kUnlimitedRooms);
    map->rooms.assign(rooms.begin(), rooms.end());
    return map;
}

// A null room from the pool leaves the chain and the origin as they were, so the next room takes
// its place. The anchor is read only after the room has been aligned.
GrimwardRoom* MapGenerator::PlaceRoom(GrimwardRoom* room) {
    if (!room) return nullptr;
    room->transform()->SetParent(map->transform(), true);
    if (nextRoomOrigin) room->AlignRoom(nextRoomOrigin);
    nextRoomOrigin = room->nextRoomAnchor;
    rooms.push_back(room);
    return room;
}

GrimwardRoom* MapGenerator::AddRoom(const std::string& name) {
    auto* pool = Pool();
    if (!pool) return nullptr;
    return PlaceRoom(rooms.empty() ? pool->GetStartRoom(name) : pool->GetRoom(name));
}

// Examples: 5 at scale 0.5 is 2.5 and gives 2, 3 at 0.5 is 1.5 and also gives 2, and 1 at 0.2 is
// raised from 0 to 1.
int MapGenerator::ScaledCount(int count, float scale) {
    return std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(count) * scale)));
}

GrimwardRoom* MapGenerator::AddRoomAndSpecies(const SpeciesRoom& species, const std::string& name,
                                              float scale) {
    auto* pool = Pool();
    if (!pool) return nullptr;
    // The first room of a chain is a start room and gets no enemies; the species passed with it
    // are not used.
    if (rooms.empty()) return PlaceRoom(pool->GetStartRoom(name));
    // An entry without species has nothing to choose a room by: a random room, left empty.
    const auto* first = species.empty() ? nullptr : species.front().get();
    // Only the first species decides the room type, even when later entries carry other rules.
    const RoomType type = first ? first->spawnRules.roomType : RoomType::Generic;
    GrimwardRoom* room =
        PlaceRoom(type == RoomType::Generic ? pool->GetRoom(std::string()) : pool->GetRoom(type));
    if (!room) return nullptr;
    // Each species is spawned by its own call with its own scaled count; the enemies add up in the
    // room's list.
    for (const auto& s : species)
        if (s) MapGeneratorBase::SpawnEnemies(room, s, ScaledCount(s->spawnRules.count, scale));
    return room;
}

GrimwardRoom* MapGenerator::AddSpecialRoom(const std::string& name) {
    auto* pool = Pool();
    return pool ? PlaceRoom(pool->GetSpecialRoom(name)) : nullptr;
}

GrimwardRoom* MapGenerator::AddArenaRoom(const std::string& name) {
    auto* pool = Pool();
    return pool ? PlaceRoom(pool->GetArenaRoom(name)) : nullptr;
}

GrimwardRoom* MapGenerator::AddEndRoom(const std::string& name) {
    auto* pool = Pool();
    return pool ? PlaceRoom(pool->GetEndRoom(name.empty() ? std::string(kDefaultEndRoom) : name)) : nullptr;
}

// All conditions are checked before the pool is asked, so no trigger is fetched without a waypoint
// to hang it on.
void MapGenerator::SpawnPerkTrigger() {
    auto* pool = Pool();
    if (!pool || rooms.empty() || rooms.back()->waypoints.empty() || !rooms.back()->waypoints.front()) return;
    if (GameObject* trigger = pool->GetPerkTrigger())
        trigger->transform()->SetParent(rooms.back()->waypoints.front(), false);
}

void MapGenerator::SpawnEnemies(const std::shared_ptr<Species>& species, int count) {
    if (!rooms.empty()) MapGeneratorBase::SpawnEnemies(rooms.back(), species, count);
}

void MapGenerator::SpawnEnemies(const SpeciesRoom& species) {
    if (!rooms.empty()) MapGeneratorBase::SpawnEnemies(rooms.back(), species);
}

void MapGenerator::SpawnEnemies(const SpeciesRoom& species, int count) {
    if (!rooms.empty()) MapGeneratorBase::SpawnRandomEnemies(rooms.back(), species, count);
}

} // namespace Grimward
