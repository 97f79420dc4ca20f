#include "game/combat/battle/ZVPath.h"

#include <cmath>

namespace Grimward {

namespace {
// A path without waypoints leaves the box at its start extremes; its grid is one cell at the origin.
PathGrid MakeGrid(const AnimationCurve3& curve) {
    if (curve.minX > curve.maxX) return PathGrid(0, 0, 0, 0, ZVPath::kGridBorder);
    return PathGrid(curve.minX, curve.minZ, curve.maxX, curve.maxZ, ZVPath::kGridBorder);
}
} // namespace

ZVPath::ZVPath(const std::vector<Vector3>& waypoints) : pathCurve(waypoints), m_grid(MakeGrid(pathCurve)) {
    m_grid.Fill(-1);
    // A later sample in the same cell overwrites: a cell holds the largest distance that lands in it.
    const int samples = static_cast<int>(std::ceil(pathCurve.length / kSampleStep));
    for (int s = 0; s < samples; ++s) {
        const float t = static_cast<float>(s) * kSampleStep;
        if (!(t < pathCurve.length)) break;
        const Vector3 p = pathCurve.Evaluate(t);
        m_grid.Set(p.x, p.z, t);
    }
    for (int i = 0; i < kGrowthSteps; ++i) m_grid.Grow();
    for (int i = 0; i < kBlurSteps; ++i) m_grid.Blur();
}

Vector3 ZVPath::GetPathPoint(const Vector3& position, float value) const {
    return pathCurve.Evaluate(GridValue(position) + value);
}

Vector2 ZVPath::WorldToGridSpace(const Vector3& position) const {
    return {std::nearbyint(position.x) - static_cast<float>(m_grid.offsetX),
            std::nearbyint(position.z) - static_cast<float>(m_grid.offsetZ)};
}

} // namespace Grimward
