/*
 * Scatters spawn points over a rectangle, with a random sideways offset in each depth band.
 */
#include "game/combat/battle/SpawnPlane.h"

#include "engine/core/Random.h"

namespace Grimward {

std::vector<Vector3> SpawnPlane::GetSpawnPoints(int count) {
    std::vector<Vector3> points;
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    Transform* t = transform();
    const Vector3 scale = t->localScale();
    const Vector3 position = t->position(), right = t->right(), forward = t->forward();
    for (int i = 0; i < count; ++i) {
        const float r = Random::Range(-1.0f, 1.0f);
        const float f = Random::Range(0.0f, 0.9f);
        // Bands count from the edge behind the centre: with depth 8 and count 4, i = 1 lands 2 to
        // 3.8 from it. The 0.9 limit keeps neighbours apart.
        points.push_back(position + right * (r * scale.x / 2) - forward * (scale.z / 2) +
                         forward * ((static_cast<float>(i) + f) * (scale.z / static_cast<float>(count))));
    }
    return points;
}

} // namespace Grimward
