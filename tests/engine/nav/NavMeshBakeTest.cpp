#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

// A 20 × 20 floor with a 2 × 8 wall in the middle, across the straight line from west to east.
NavMeshBuildSource RoomWithWall() {
    NavMeshBuildSource src;
    src.AddBox({0, -0.25f, 0}, {20, 0.5f, 20});
    src.AddObstacleBox({0, 1.5f, 0}, {2, 3, 8});
    return src;
}

struct NavBake : ::testing::Test {
    void TearDown() override { NavMesh::Clear(); }
};

TEST_F(NavBake, PathGoesAroundTheWall) {
    ASSERT_TRUE(NavMesh::Bake(RoomWithWall()));
    EXPECT_GT(NavMesh::polygonCount(), 0);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners().size(), 3u);
    float length = 0;
    for (std::size_t i = 1; i < path.corners().size(); ++i)
        length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    EXPECT_GT(length, 12.5f); // longer than the straight line through the wall
    for (const auto& c : path.corners())
        EXPECT_FALSE(std::abs(c.x) < 1.0f && std::abs(c.z) < 4.0f) << c.ToString();
}

TEST_F(NavBake, SamplePositionFindsTheFloorWithinReach) {
    ASSERT_TRUE(NavMesh::Bake(RoomWithWall()));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1, 5}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_NEAR(hit.position.x, 5.0f, 0.3f);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 10, 5}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    // Inside the wall the nearest walkable floor lies beside it, beyond the agent radius.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_GE(std::abs(hit.position.x), 1.4f) << hit.position.ToString();
}

TEST_F(NavBake, UnreachableTargetGivesPartialPath) {
    NavMeshBuildSource src = RoomWithWall();
    src.AddBox({40, -0.25f, 0}, {10, 0.5f, 10}); // an island
    ASSERT_TRUE(NavMesh::Bake(src));
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners().empty());
    EXPECT_LT(path.corners().back().x, 10.5f); // ends at the edge of the reachable room
    EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {100, 0, 0}, NavMesh::AllAreas, path)); // off the mesh
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavBake, FailedBakeLogsAndLeavesNoMesh) {
    LogCapture log;
    ASSERT_TRUE(NavMesh::Bake(RoomWithWall()));
    NavMeshBuildSource wallsOnly;
    wallsOnly.AddBox({0, 5, 0}, {0.2f, 10, 10}); // too thin to stand on
    wallsOnly.AddObstacleBox({5, 0, 0}, {4, 1, 4});
    EXPECT_FALSE(NavMesh::Bake(wallsOnly));
    EXPECT_FALSE(NavMesh::isBaked());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMesh bake failed"));
    EXPECT_FALSE(NavMesh::Bake({}));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
}

} // namespace
} // namespace engine
