#pragma once
#include "game/Prelude.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Grimward {

// A smooth three-axis curve through ordered points, keyed by the distance travelled along them.
class AnimationCurve3 {
public:
    explicit AnimationCurve3(const std::vector<Vector3>& points);

    float length = 0;
    int minX, minZ, maxX, maxZ; // bounding box of the points in whole units
    AnimationCurve animX, animY, animZ;

    Vector3 Evaluate(float t) const;
};

} // namespace Grimward
