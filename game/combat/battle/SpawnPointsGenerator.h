#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Grimward {

// Says where generated enemies stand in a room.
class SpawnPointsGenerator : public Behaviour {
public:
    virtual std::vector<Vector3> GetSpawnPoints(int count) = 0;
};

} // namespace Grimward
