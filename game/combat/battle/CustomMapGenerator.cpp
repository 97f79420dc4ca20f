/*
 * Copies the level's custom map and fills its rooms with enemies, walking rooms and species
 * entries side by side. Without a pool or a map it returns an empty Map object, so the caller
 * never gets null from those cases.
 */
#include "game/combat/battle/CustomMapGenerator.h"

#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/missions/Level.h"

#include "engine/core/Debug.h"

namespace Grimward {

Map* CustomMapGenerator::GetMap(const Level& level) {
    if (!CombatObjectsPool::ME) {
        Debug::LogError("No combat objects pool to build the map from");
        return GameObject::Create("Map")->AddComponent<Map>();
    }
    map = CombatObjectsPool::ME->GetCustomMap(level.customLevel);
    if (!map) return GameObject::Create("Map")->AddComponent<Map>();
    SpawnEnemies(map, level);
    return map;
}

void CustomMapGenerator::SpawnEnemies(Map* target, const Level& level) {
    const auto& entries = level.roomSpecies;
    if (entries.empty()) return; // nothing to place
    size_t index = 0;
    for (const auto& room : target->rooms) {
        if (!room) continue;
        const auto& entry = entries[index];
        if (entry.empty() || !entry.front()) continue;
        const auto& species = entry.front();
        // The base name is spelled out because this class's own SpawnEnemies hides it. An entry is
        // used up only when enemies were placed, and the last one repeats: two entries over four
        // rooms that all take enemies give 0, 1, 1, 1.
        if (MapGeneratorBase::SpawnEnemies(room.get(), species, species->spawnRules.count) > 0) {
            ++index;
            if (index == entries.size()) --index;
        }
    }
}

} // namespace Grimward
