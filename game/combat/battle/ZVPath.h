#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/AnimationCurve3.h"
#include "game/combat/battle/PathGrid.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Grimward {

class Texture2D;

// The battle path through every room's waypoints, with a coarse distance grid so that "the path
// point d units ahead of here" costs one array read and one curve evaluation.
class ZVPath {
public:
    static constexpr int kGridBorder = 10;
    static constexpr int kGrowthSteps = 7;
    static constexpr int kBlurSteps = 2;
    static constexpr float kSampleStep = 0.5f;

    explicit ZVPath(const std::vector<Vector3>& waypoints);

    AnimationCurve3 pathCurve;
    float length = 0; // nothing sets or reads it

    Vector3 startPoint() const { return pathCurve.Evaluate(0); }
    Vector3 endPoint() const { return pathCurve.Evaluate(pathCurve.length); }

    Vector3 GetPathPoint(const Vector3& position, float value) const;
    Vector3 GetNearestPathPoint(const Vector3& position) const { return GetPathPoint(position, 0); }
    Vector3 GetPathPointBackward(const Vector3& position) const { return GetPathPoint(position, -4); }
    Vector3 GetPathPoint(float value) const { return pathCurve.Evaluate(value); }
    // Distance along the path read from the grid (clamped to the grid's border outside it).
    float GridValue(const Vector3& position) const { return m_grid.Get(position.x, position.z); }
    Vector2 WorldToGridSpace(const Vector3& position) const;

    const PathGrid& grid() const { return m_grid; }

private:
    PathGrid m_grid;
};

} // namespace Grimward
