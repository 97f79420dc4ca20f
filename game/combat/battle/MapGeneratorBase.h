#pragma once
#include "game/Prelude.h"

#include "game/missions/Species.h"

#include <memory>

namespace Grimward {

class DamageDirector;
class DropSpawner;
class GrimwardRoom;
class Level;
class Map;

// Builds a battle map from a mission descriptor; made for one call of Level::GetMap.
class MapGeneratorBase {
public:
    virtual ~MapGeneratorBase() = default;

    // Builds the map, lays its path and enters its first room.
    Map* GenerateMap(const Level& level, std::shared_ptr<DamageDirector> director,
                     std::shared_ptr<DropSpawner> dropSpawner);

    virtual Map* GetMap(const Level& level) = 0;
    virtual void SetupLoot() {}

    // Enemies of species[i] on the room's spawn point i; returns how many were placed.
    static int SpawnEnemies(GrimwardRoom* room, const SpeciesRoom& species);
    static int SpawnEnemies(GrimwardRoom* room, const std::shared_ptr<Species>& species, int count);
    static int SpawnRandomEnemies(GrimwardRoom* room, const SpeciesRoom& ids, int count);
    // Bakes the navigation mesh of a freshly built map (before its rooms are hidden).
    static void BakeNavMesh(Map& map);

protected:
    const Level* m_level = nullptr;
    Map* map = nullptr;
    std::shared_ptr<DamageDirector> m_damageDirector;
};

} // namespace Grimward
