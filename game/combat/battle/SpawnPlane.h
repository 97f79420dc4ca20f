#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/SpawnPointsGenerator.h"

namespace Grimward {

// Spawn area: centred on its object, width its local scale x, depth its local scale z. Points are
// spread front to back, one band of the depth per enemy.
class SpawnPlane : public SpawnPointsGenerator {
public:
    std::vector<Vector3> GetSpawnPoints(int count) override;
};

} // namespace Grimward
