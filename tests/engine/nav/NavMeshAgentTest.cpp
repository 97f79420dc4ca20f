/*
 * Runs agents over a small walled room and checks where they end up after a number of simulated
 * frames. The fixture bakes the mesh from scene colliders before each test, and Agent places
 * walkers on it. Tests set a destination, step frames and read back the transform and the agent's
 * own state. They cover detours, stopping, bodies moved from outside, avoidance and a mesh that is
 * absent and then baked again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

struct AgentTest : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        // A room from colliders: a floor and a wall across the middle, baked from the scene.
        GameObject* floor = GameObject::Create("floor");
        // The top of the floor lies at y = 0, the height the agents are placed at.
        floor->transform()->SetPosition({0, -0.25f, 0});
        floor->AddComponent<BoxCollider>()->size = {20, 0.5f, 20};
        GameObject* wall = GameObject::Create("wall");
        wall->transform()->SetPosition({0, 1.5f, 0});
        // The wall runs from z = -6 to 6 on a floor that ends at ±10, leaving a 4 m passage at
        // each end.
        wall->AddComponent<BoxCollider>()->size = {1, 3, 12};
        wall->AddComponent<NavMeshObstacle>();
        ASSERT_TRUE(NavMesh::BakeFromScene());
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The mesh is static state and would otherwise still be there for the next test.
        NavMesh::Clear();
    }
    // Sets the position before adding the component, so the agent begins at that spot and not at
    // the origin.
    NavMeshAgent* Agent(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
};

TEST_F(AgentTest, ReachesAGoalAroundAnObstacle) {
    NavMeshAgent* agent = Agent("walker", {-6, 0, 0});
    agent->speed = 4.0f;
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    float widest = 0;
    // Allows up to 360 frames but leaves early on arrival. The check after the loop tells success
    // from running out of frames.
    for (int i = 0; i < 30 * 12; ++i) {
        StepFrames(1);
        widest = std::max(widest, std::abs(agent->transform()->position().z));
        if (Vector3::Distance(agent->transform()->position(), {6, 0, 0}) < 0.3f) break;
    }
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {6, 0, 0}), 0.3f);
    // Start and goal both lie at z = 0, so the sideways distance comes entirely from the detour.
    EXPECT_GT(widest, 6.0f); // went round the end of the wall
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_LT(agent->remainingDistance(), 0.3f);
    // Turned to face its way of travel at some point: the rotation is no longer the start one.
    EXPECT_GT(Quaternion::Angle(Quaternion::identity, agent->transform()->rotation()), 1.0f);
}

TEST_F(AgentTest, StopsAtTheStoppingDistanceAndHonoursIsStopped) {
    NavMeshAgent* agent = Agent("walker", {4, 0, -6});
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({4, 0, 6}));
    StepFrames(30 * 8);
    const float left = Vector3::Distance(agent->transform()->position(), {4, 0, 6});
    // The band around 2 m leaves room for braking: stopping too early fails as surely as running
    // on to the goal.
    EXPECT_LT(left, 2.3f);
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(agent->velocity().magnitude(), 0.2f);

    // Setting a destination and then stopping must keep the destination: after the release below,
    // the agent sets off without being given it again.
    agent->SetDestination({4, 0, -6});
    agent->SetIsStopped(true);
    const Vector3 held = agent->transform()->position();
    StepFrames(30);
    // The agent may drift a little while it comes to rest, so this is not an exact comparison.
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 0.3f);
    agent->SetIsStopped(false);
    StepFrames(30 * 4);
    EXPECT_LT(agent->transform()->position().z, -3.0f);
}

TEST_F(AgentTest, WithUpdatePositionOffItFollowsTheBody) {
    NavMeshAgent* agent = Agent("enemy", {-6, 0, -8});
    agent->updatePosition = false;
    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination({6, 0, -8}));
    StepFrames(1);
    // Exact equality is right here, since nothing may have written the transform.
    EXPECT_EQ(agent->transform()->position(), Vector3(-6, 0, -8)); // planned only
    // Read after one step, so that there is a planned path to measure.
    const float start = agent->remainingDistance();
    // The body moves itself (root motion) along the agent's wish and reports back.
    for (int i = 0; i < 60; ++i) {
        Transform* body = agent->transform();
        Vector3 wish = agent->desiredVelocity();
        wish.y = 0;
        // Uses just the direction of the wish and moves at a steady 3 units per second. A zero
        // wish normalises to zero and leaves the body where it is.
        body->SetPosition(body->position() + wish.normalized() * (3.0f * static_cast<float>(kFrameDelta)));
        agent->SetNextPosition(body->position());
        StepFrames(1);
        // The agent's own position must stay with the reported one; a growing gap would mean that
        // it walks on by itself.
        EXPECT_LT(Vector3::Distance(agent->nextPosition(), body->position()), 0.3f);
    }
    EXPECT_LT(agent->remainingDistance(), start - 4.0f);
    // A warp moves the agent at once and drops the path, which began at the old place.
    agent->Warp({6, 0, 8});
    EXPECT_LT(Vector3::Distance(agent->nextPosition(), {6, 0, 8}), 0.3f);
    EXPECT_FALSE(agent->hasPath());
}

// Both walk the line x = 3 in opposite directions, clear of the wall, so they meet head-on in the
// middle.
TEST_F(AgentTest, CrowdAgentsAvoidEachOther) {
    NavMeshAgent* a = Agent("a", {3, 0, -5});
    NavMeshAgent* b = Agent("b", {3, 0, 5});
    a->SetDestination({3, 0, 5});
    b->SetDestination({3, 0, -5});
    // Starts above the 10 m between them, so the first frame already replaces it.
    float closest = 100;
    for (int i = 0; i < 30 * 6; ++i) {
        StepFrames(1);
        closest =
            std::min(closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
    }
    EXPECT_GT(closest, 0.7f); // radii 0.5 each: they side-step instead of passing through
    // Both must also get past each other: stopping face to face would keep the distance but fail
    // here.
    EXPECT_GT(a->transform()->position().z, 3.5f);
    EXPECT_LT(b->transform()->position().z, -3.5f);
}

TEST_F(AgentTest, WithoutANavMeshAgentsStayAndLogOnce) {
    // Removes the mesh that SetUp baked, before the agent is created.
    NavMesh::Clear();
    NavMeshAgent* agent = Agent("lost", {0, 0, 0});
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    StepFrames(10);
    EXPECT_EQ(agent->transform()->position(), Vector3(0, 0, 0));
    // Two refused destinations and ten frames without a mesh must add up to a single warning, not
    // one per call or frame.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    EXPECT_FALSE(agent->isOnNavMesh());
    // A rebake brings it back.
    NavMeshBuildSource src;
    // This source holds the bare floor without the wall, so the way to the goal is straight. The
    // same agent must recover without being created again.
    src.AddBox({0, -0.25f, 0}, {20, 0.5f, 20});
    ASSERT_TRUE(NavMesh::Bake(src));
    EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
    StepFrames(30 * 4);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {5, 0, 5}), 0.3f);
}

} // namespace
} // namespace engine
