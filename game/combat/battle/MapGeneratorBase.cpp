/*
 * Turns a level into a playable map and fills rooms with enemies. GenerateMap fixes the order: the
 * subclass builds the rooms, the navigation mesh is baked from their colliders, and only then does
 * Map::Init hide rooms and start the battle. The static spawning methods all end in the
 * SpeciesRoom overload, which pairs species with spawn points one to one.
 */
#include "game/combat/battle/MapGeneratorBase.h"

#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/Door.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"

namespace Grimward {

Map* MapGeneratorBase::GenerateMap(const Level& level, std::shared_ptr<DamageDirector> director,
                                   std::shared_ptr<DropSpawner> dropSpawner) {
    // Set before GetMap because subclasses read them while building. The level is held by plain
    // pointer, so it must outlive each later use by the generator.
    m_level = &level;
    m_damageDirector = director;
    map = GetMap(level);
    if (!map) return nullptr;
    // Must come before Init, which hides rooms.
    BakeNavMesh(*map);
    map->Init(std::move(director), std::move(dropSpawner));
    return map;
}

void MapGeneratorBase::BakeNavMesh(Map& built) {
    // Every room is still shown here: floors are walkable, walls and props block; bodies (enemies),
    // triggers and door panels (closed doors hold bodies back themselves, and open) are not geometry.
    NavMeshBuildSource source;
    for (Collider* collider : built.gameObject()->GetComponentsInChildren<Collider>(true)) {
        if (collider->isTrigger || !collider->enabled() || collider->GetComponentInParent<Enemy>(true) ||
            collider->GetComponentInParent<Door>(true))
            continue;
        // Colliders tagged Floor are added as walkable, the rest as obstacles.
        collider->AppendNavGeometry(source, collider->CompareTag("Floor"));
    }
    // With nothing to bake, the mesh is cleared so that one from an earlier map does not stay in
    // use.
    if (source.triangles.empty() && source.solids.empty()) {
        NavMesh::Clear();
        return;
    }
    if (!NavMesh::Bake(source)) Debug::LogError("Nav mesh bake failed for the battle map");
}

int MapGeneratorBase::SpawnEnemies(GrimwardRoom* room, const SpeciesRoom& species) {
    if (!room || species.empty()) return 0;
    auto* pool = CombatObjectsPool::ME;
    if (!pool) {
        Debug::LogError("No combat objects pool to spawn enemies from");
        return 0;
    }
    const auto points = room->GetSpawnPoints(static_cast<int>(species.size()));
    auto placed = room->enemies; // enemies of the template stay
    // Stops at the shorter of the two lists: five species on three points place at most three
    // enemies. A null species or a failed pool request leaves its point empty, and the later
    // species keep their own points.
    for (size_t i = 0; i < points.size() && i < species.size(); ++i) {
        if (!species[i]) continue;
        Enemy* enemy = pool->GetEnemy(species[i]->prefabName);
        if (!enemy) continue;
        Transform* t = enemy->transform();
        // Parented first, then given its world position and a random heading, so the room's own
        // placement does not shift it off the spawn point.
        t->SetParent(room->transform(), true);
        t->SetPositionAndRotation(points[i],
                                  Quaternion::Euler(0, static_cast<float>(Random::Range(0, 360)), 0));
        placed.push_back(enemy);
    }
    room->enemies = std::move(placed);
    return static_cast<int>(points.size());
}

// Repeats the species count times and uses the overload above; a negative count becomes zero and
// spawns nothing.
int MapGeneratorBase::SpawnEnemies(GrimwardRoom* room, const std::shared_ptr<Species>& species, int count) {
    return SpawnEnemies(room, SpeciesRoom(static_cast<size_t>(std::max(0, count)), species));
}

// Draws with repetition: three draws from A and B may give A, A, B. The empty check comes first
// because there would be no valid index to draw.
int MapGeneratorBase::SpawnRandomEnemies(GrimwardRoom* room, const SpeciesRoom& ids, int count) {
    if (ids.empty()) return 0;
    SpeciesRoom drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(ids[static_cast<size_t>(Random::Range(0, static_cast<int>(ids.size())))]);
    return SpawnEnemies(room, drawn);
}

} // namespace Grimward
