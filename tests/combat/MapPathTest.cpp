// The battle path and its distance grid.
#include "game/combat/battle/ZVPath.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

TEST(MapPath, StraightPathGridLayoutAndSamples) {
    const ZVPath path({{0, 0, 0}, {10, 0, 0}});
    EXPECT_FLOAT_EQ(path.pathCurve.length, 10);
    const PathGrid& g = path.grid();
    EXPECT_EQ(g.offsetX, -10);
    EXPECT_EQ(g.offsetZ, -10);
    EXPECT_EQ(g.sizeX, 31);
    EXPECT_EQ(g.sizeZ, 21);
    EXPECT_EQ(path.startPoint(), Vector3(0, 0, 0));
    EXPECT_NEAR(path.endPoint().x, 10, 1e-4f);
    // Halves go to the even neighbour: 9.5 lands in cell 10.
    EXPECT_EQ(path.WorldToGridSpace({9.5f, 0, 0}), Vector2(20, 10));
    EXPECT_EQ(path.WorldToGridSpace({0.5f, 0, 0}), Vector2(10, 10));
}

TEST(MapPath, GridGrowsMonotoneAlongThePathAndClampsOutside) {
    // An L-shaped path of two rooms.
    const ZVPath path({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {10, 0, 25}, {20, 0, 25}});
    float last = -1;
    for (float t = 1; t < path.pathCurve.length - 1; t += 1) {
        const Vector3 p = path.GetPathPoint(t);
        const float v = path.GridValue(p);
        EXPECT_GE(v, last - 0.75f) << "at " << t;
        EXPECT_NEAR(v, t, 2.0f) << "at " << t;
        last = v;
    }
    // A point off the path still reads the distance of the path beside it.
    EXPECT_NEAR(path.GridValue({3, 0, 10}), 10, 2.5f);
    // Far outside the grid reads the border: the same as the nearest border cell, never garbage.
    const float border = path.GridValue({-10, 0, 10});
    EXPECT_EQ(path.GridValue({-500, 0, 10}), border);
    EXPECT_EQ(path.GridValue({1e9f, 0, -1e9f}), path.GridValue({30, 0, -10}));
    // The outer ring reads 0 after the first growth step.
    EXPECT_EQ(path.grid().Cell(0, 5), 0);
}

TEST(MapPath, PointsAheadAndBehindFollowTheCurve) {
    // Waypoints every few units, as rooms lay them: the curve is then close to its distance.
    std::vector<Vector3> points;
    for (int z = 0; z <= 30; z += 3) points.push_back({0, 0, float(z)});
    const ZVPath path(points);
    const Vector3 ahead = path.GetPathPoint({0, 0, 10}, 6);
    EXPECT_NEAR(ahead.z, 16, 1.0f);
    EXPECT_NEAR(ahead.x, 0, 1e-3f);
    EXPECT_NEAR(path.GetPathPointBackward({0, 0, 10}).z, 6, 1.0f);
    // Past the end the curve holds its last point; the height of the position plays no part.
    EXPECT_NEAR(path.GetPathPoint({0, 0, 29}, 20).z, 30, 1e-3f);
    EXPECT_EQ(path.GetPathPoint({0, 7, 10}, 0), path.GetPathPoint({0, -3, 10}, 0));
}

TEST(MapPath, UnknownCellsReadMinusOne) {
    PathGrid g(0, 0, 40, 40, 1);
    g.Fill(-1);
    g.Set(20, 20, 5.0f);
    for (int i = 0; i < 7; ++i) g.Grow();
    EXPECT_EQ(g.Get(20, 29), -1.0f); // 9 cells away: out of reach of seven steps
    EXPECT_EQ(g.Get(20, 27), 5.0f);
    EXPECT_EQ(g.Get(-1, -1), 0.0f); // edge cells are never computed: they read 0, not -1
}

} // namespace
} // namespace Grimward

#include "game/combat/battle/Waypoint.h"
#include "game/combat/battle/WaypointsPath.h"

#include "engine/core/GameObject.h"
#include "tests/support/TestEnv.h"

namespace Grimward {
namespace {

class MapWaypointsTest : public EngineTest {};

TEST_F(MapWaypointsTest, OlderPathAimsAlongTheSegmentAfterTheLastWaypointReached) {
    std::vector<Waypoint*> points;
    for (float z : {0.0f, 10.0f, 20.0f}) {
        GameObject* go = GameObject::Create("Waypoint");
        go->transform()->SetPosition({0, 0, z});
        points.push_back(go->AddComponent<Waypoint>());
    }
    WaypointsPath path(points);
    // On the segment: 6 ahead of the projection; 3 units off it: half of that.
    EXPECT_NEAR(path.GetPathPoint({0, 0, 2}).z, 8, 1e-4f);
    EXPECT_NEAR(path.GetPathPoint({3, 0, 2}).z, 5, 1e-4f);
    points[1]->onHeroCollide(points[1]);
    EXPECT_EQ(path.lastWaypoint(), 1);
    EXPECT_NEAR(path.GetPathPoint({0, 0, 12}).z, 18, 1e-4f);
    points[2]->onHeroCollide(points[2]);
    EXPECT_EQ(path.GetPathPoint({4, 0, 4}), Vector3(0, 0, 20)) << "the final waypoint holds";
}

} // namespace
} // namespace Grimward
