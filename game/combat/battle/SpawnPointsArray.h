#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/SpawnPointsGenerator.h"

#include "engine/core/Ref.h"

namespace Grimward {

// Fixed spawn spots; a request takes as many of them as it can, in random order.
class SpawnPointsArray : public SpawnPointsGenerator {
public:
    std::vector<Ref<Transform>> spawnPoints;

    std::vector<Vector3> GetSpawnPoints(int count) override;
};

} // namespace Grimward
