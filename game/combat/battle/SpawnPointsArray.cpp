/*
 * Returns a random pick from the positions of the configured spots.
 */
#include "game/combat/battle/SpawnPointsArray.h"

#include "game/foundation/ExtMethods.h"

namespace Grimward {

std::vector<Vector3> SpawnPointsArray::GetSpawnPoints(int count) {
    std::vector<Vector3> positions;
    positions.reserve(spawnPoints.size());
    // Unset spots are dropped before the draw, so they cannot use up a pick.
    for (const auto& point : spawnPoints)
        if (point) positions.push_back(point->position());
    return ExtMethods::TakeRandom(positions, count);
}

} // namespace Grimward
