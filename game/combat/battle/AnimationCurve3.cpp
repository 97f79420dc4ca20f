/*
 * Builds three curves, one per axis, that share the same keys: the distance travelled along the
 * points so far. Evaluate therefore takes a distance between 0 and length, not a fraction or a
 * point index.
 */
#include "game/combat/battle/AnimationCurve3.h"

#include <climits>
#include <cmath>

namespace Grimward {

AnimationCurve3::AnimationCurve3(const std::vector<Vector3>& points)
    : minX(INT_MAX), minZ(INT_MAX), maxX(INT_MIN), maxZ(INT_MIN) {
    std::vector<Keyframe> kx, ky, kz;
    kx.reserve(points.size());
    ky.reserve(points.size());
    kz.reserve(points.size());
    float d = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3& p = points[i];
        if (i > 0) {
            const float step = Vector3::Distance(points[i - 1], p);
            // Two waypoints on one spot would give two keys at one time; the first one stands.
            if (step <= 0) continue;
            // Points at x = 0, 3, 3 and 10 on a line give keys at 0, 3 and 10, and a length of 10.
            d += step;
        }
        kx.emplace_back(d, p.x);
        ky.emplace_back(d, p.y);
        kz.emplace_back(d, p.z);
        // Rounded outwards so the box holds each point: -1.2 becomes -2. With no points the box
        // stays inverted, minimum above maximum.
        minX = std::min(minX, static_cast<int>(std::floor(p.x)));
        minZ = std::min(minZ, static_cast<int>(std::floor(p.z)));
        maxX = std::max(maxX, static_cast<int>(std::ceil(p.x)));
        maxZ = std::max(maxZ, static_cast<int>(std::ceil(p.z)));
    }
    length = d;
    animX.SetKeys(std::move(kx));
    animY.SetKeys(std::move(ky));
    animZ.SetKeys(std::move(kz));
    // Smoothing a key needs its neighbours, so it waits until all keys are set.
    for (AnimationCurve* curve : {&animX, &animY, &animZ})
        for (int k = 0; k < curve->length(); ++k) curve->SmoothTangents(k, 0);
}

Vector3 AnimationCurve3::Evaluate(float t) const {
    return {animX.Evaluate(t), animY.Evaluate(t), animZ.Evaluate(t)};
}

} // namespace Grimward
