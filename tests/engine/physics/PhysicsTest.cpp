/*
 * Drives the physics world in fixed steps and checks which messages objects receive, what queries
 * find and how bodies move. Most tests place static boxes and balls with bodies, attach a Recorder
 * to those whose messages matter, call Physics::Simulate and compare the recorded strings. Changes
 * to transforms, layers or colliders show up as messages in a following step, so the number of
 * Simulate calls between a change and its check is part of the test. Query switches and the layer
 * matrix are global to Physics and are put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

// Writes every physics message its object gets, as "enter:<other>" etc.
class Recorder : public Behaviour {
public:
    // Kept in arrival order, so tests can compare whole sequences as well as the first or last
    // message.
    std::vector<std::string> events;
    // Copies of the collisions, so that contacts can be examined after the step that reported
    // them.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider* other) override { events.push_back("enter:" + other->gameObject()->name); }
    void OnTriggerStay(Collider* other) override { events.push_back("stay:" + other->gameObject()->name); }
    void OnTriggerExit(Collider* other) override { events.push_back("exit:" + other->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + c.gameObject->name);
        collisions.push_back(c);
    }
    void Clear() { events.clear(), collisions.clear(); }
};

struct PhysicsTest : EngineTest {
    // Seconds per step. Speeds translate directly: 100 m/s covers 2 m in one step.
    static constexpr float kStep = 0.02f;

    // Has no Rigidbody, so the result is a static collider that moves only when a test sets its
    // transform.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // Always carries a body, with gravity off so that it stays where it is put; tests that need a
    // fall switch gravity on themselves.
    GameObject* Ball(const std::string& name, Vector3 pos, float radius, bool kinematic) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<SphereCollider>()->radius = radius;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        return go;
    }
    // These settings are static and would otherwise leak into the next test. All 32 × 32 layer
    // pairs are reset, whichever ones a test changed.
    void TearDown() override {
        Physics::queriesHitTriggers = true;
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j) Physics::IgnoreLayerCollision(i, j, false);
        EngineTest::TearDown();
    }
};

TEST_F(PhysicsTest, KinematicBodyPlacedIntoTriggerGetsEnterStayExit) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* hero = Ball("hero", {10, 0, 0}, 0.5f, true);
    auto* heroLog = hero->AddComponent<Recorder>();
    Physics::Simulate(kStep);
    EXPECT_TRUE(zoneLog->events.empty());

    hero->transform()->SetPosition({0.5f, 0, 0}); // placed, not moved through
    Physics::Simulate(kStep);
    // The first overlapping step gives an enter alone, to both sides; stays begin with the step
    // after, one per step.
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter:hero"});
    EXPECT_EQ(heroLog->events, std::vector<std::string>{"enter:zone"});
    Physics::Simulate(kStep);
    Physics::Simulate(kStep);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:hero", "stay:hero", "stay:hero"}));
    // The exit also waits for a step: moving the transform sends nothing by itself.
    hero->transform()->SetPosition({10, 0, 0});
    Physics::Simulate(kStep);
    EXPECT_EQ(zoneLog->events.back(), "exit:hero");
    EXPECT_EQ(heroLog->events.back(), "exit:zone");
}

// A trigger meets a body the step their shapes first touch, whatever the shapes: a body a few
// centimetres short of the 2 m box hears nothing, one a few centimetres into it enters.
TEST_F(PhysicsTest, TriggersMeetEachShapeAtItsSurface) {
    enum class Shape { Sphere, Capsule, Box, Mesh };
    struct Case {
        const char* what;
        Shape shape;
        Vector3 touching; // the body's position where its surface meets the box's
        Vector3 inward;   // towards the box
    };
    // Each touching position follows from the box's faces at 1 from its centre. A ball of radius
    // 0.5 touches at x 1.5, a capsule of radius 0.4 at 1.4, and the mesh face, 0.25 to the left of
    // its origin, at 1.25. The capsule's feet are at its origin, so standing on top means y = 1.
    const Case cases[] = {
        {"a ball at a side", Shape::Sphere, {1.5f, 0, 0}, {-1, 0, 0}},
        {"a standing body's flank", Shape::Capsule, {1.4f, -0.9f, 0}, {-1, 0, 0}},
        {"a standing body's feet on the top", Shape::Capsule, {0.3f, 1, 0.2f}, {0, -1, 0}},
        {"a crate at a side", Shape::Box, {0, 0, -1.5f}, {0, 0, 1}},
        {"a face of a mesh body at a side", Shape::Mesh, {1.25f, 0, 0}, {-1, 0, 0}},
    };
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    for (const Case& c : cases) {
        // A negative depth backs the body away from the box: the ball at 1.5 goes to 1.53 for
        // -0.03 and to 1.47 for 0.03.
        for (const float depth : {-0.03f, 0.03f}) {
            SCOPED_TRACE(std::string(c.what) + (depth > 0 ? ", just inside" : ", just outside"));
            GameObject* go = GameObject::Create("body");
            go->transform()->SetPosition(c.touching + c.inward * depth);
            switch (c.shape) {
            case Shape::Sphere:
                go->AddComponent<SphereCollider>()->radius = 0.5f;
                break;
            case Shape::Capsule: {
                // As the game's figures carry theirs: standing on the object's origin.
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->radius = 0.4f;
                capsule->height = 1.8f;
                capsule->center = {0, 0.9f, 0};
                break;
            }
            case Shape::Box:
                // Keeps the default size; the touching position of -1.5 counts on it reaching 0.5
                // from the centre.
                go->AddComponent<BoxCollider>();
                break;
            case Shape::Mesh: {
                // A square upright face, a quarter of a metre out from the object's origin.
                auto* mesh = go->AddComponent<MeshCollider>();
                // The two triangles share the diagonal from corner 0 to corner 2 and together fill
                // the square.
                mesh->SetMesh({{-0.25f, -0.5f, -0.5f},
                               {-0.25f, 0.5f, -0.5f},
                               {-0.25f, 0.5f, 0.5f},
                               {-0.25f, -0.5f, 0.5f}},
                              {0, 1, 2, 0, 2, 3});
                break;
            }
            }
            auto* rb = go->AddComponent<Rigidbody>();
            // The trigger needs a body to report, and a kinematic one without gravity keeps the
            // exact depth it was placed at.
            rb->isKinematic = true;
            rb->useGravity = false;
            // Drops whatever the previous body's removal may have logged, so the comparison below
            // covers this step alone.
            zoneLog->Clear();
            Physics::Simulate(kStep);
            EXPECT_EQ(zoneLog->events,
                      depth > 0 ? std::vector<std::string>{"enter:body"} : std::vector<std::string>{});
            Object::DestroyImmediate(go);
            // Lets the world take note of the destroyed body before the next one is placed near
            // the same spot.
            Physics::Simulate(kStep);
        }
    }
}

// Static colliders left alone for a while and then moved still meet what they reach: a trigger
// dropped over a standing body, a floor slid under a falling one, a wall slid into one asleep.
TEST_F(PhysicsTest, StaticCollidersMovedAfterAWhileMeetBodies) {
    GameObject* zone = Box("zone", {20, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* floor = Box("floor", {-20, 0, 0}, {4, 1, 4});
    GameObject* guard = Ball("guard", {0, 0, 0}, 0.5f, true);
    GameObject* crate = Ball("crate", {0, 3, 10}, 0.5f, false);
    crate->GetComponent<Rigidbody>()->useGravity = true;
    // Two seconds of steps: long enough for the static colliders to count as left alone, while the
    // crate falls from y 3 past -10 because the floor is still elsewhere.
    for (int i = 0; i < 100; ++i) Physics::Simulate(kStep);
    ASSERT_LT(crate->transform()->position().y, -10.0f) << "falling freely";

    zone->transform()->SetPosition({0, 0, 0});
    Physics::Simulate(kStep);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter:guard"});

    crate->transform()->SetPosition({0, 3, 10});
    // Setting the position does not take away the speed gathered in the fall, so it is zeroed for
    // a fresh drop.
    crate->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    floor->transform()->SetPosition({0, 0, 10});
    for (int i = 0; i < 200; ++i) Physics::Simulate(kStep);
    // The floor is 1 high and centred at 0, so its top is at 0.5; the crate is a ball of radius
    // 0.5 and rests with its centre at 1.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f) << "resting on the floor's top";
    // The wall must meet a sleeping body, otherwise the last part would show nothing about waking
    // one.
    ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());

    // Added only after the landing, so the hit on the floor is not in this log.
    auto* crateLog = crate->AddComponent<Recorder>();
    GameObject* wall = Box("wall", {0, 1, 30}, {1, 2, 1});
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    // The wall is 1 wide, so at x 0.9 its near side is at 0.4, 0.1 inside the ball's surface at
    // 0.5.
    wall->transform()->SetPosition({0.9f, 1, 10});
    Physics::Simulate(kStep);
    EXPECT_EQ(crateLog->events, std::vector<std::string>{"hit:wall"});
    (void)guard;
}

TEST_F(PhysicsTest, ObjectCreatedInsideTriggerEntersOnTheNextFixedStep) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    // Creation alone must not send a message: the log is checked once before any step has run.
    Ball("late", {0, 0, 0}, 0.5f, true);
    EXPECT_TRUE(zoneLog->events.empty());
    StepFrames(1); // the frame loop runs the fixed steps
    ASSERT_FALSE(zoneLog->events.empty());
    EXPECT_EQ(zoneLog->events.front(), "enter:late");
}

TEST_F(PhysicsTest, NoMessagesWithoutABodyOrAcrossIgnoredLayers) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true, 9);
    auto* zoneLog = zone->AddComponent<Recorder>();
    Box("wall", {0, 0, 0}, {1, 1, 1}); // static against static trigger: silent
    Physics::Simulate(kStep);
    EXPECT_TRUE(zoneLog->events.empty());
    Physics::IgnoreLayerCollision(0, 9);
    // Set as (0, 9) and read as (9, 0): the order of the two layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    Ball("ball", {0, 0, 0}, 0.3f, true);
    Physics::Simulate(kStep);
    EXPECT_TRUE(zoneLog->events.empty());
    // The ball has been inside all along; lifting the ignore is enough for an enter on the next
    // step, with no movement.
    Physics::IgnoreLayerCollision(0, 9, false);
    Physics::Simulate(kStep);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter:ball"});
}

TEST_F(PhysicsTest, RaycastAllIsSortedAndFiltersTriggersAndLayers) {
    // Created out of distance order, so a result in creation order would fail. All four are 1
    // deep, which puts their front faces at 4.5 (near), 6.5 (hidden), 9.5 (trigger) and 14.5
    // (far).
    Box("far", {0, 0, 15}, {2, 2, 1});
    Box("trigger", {0, 0, 10}, {2, 2, 1}, true);
    Box("near", {0, 0, 5}, {2, 2, 1});
    Box("hidden", {0, 0, 7}, {2, 2, 1}, false, 8);
    struct Case {
        const char* label;
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        float maxDistance;
        std::vector<std::string> names;
    };
    // The trigger argument decides first, and the global switch counts only under UseGlobal. The
    // mask selects by layer bit: ~(1 << 8) drops "hidden" and 1 << 8 keeps it alone. A length of 8
    // reaches the faces at 4.5 and 6.5 but not 9.5.
    const Case cases[] = {
        {"everything",
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         true,
         100,
         {"near", "hidden", "trigger", "far"}},
        {"ignore triggers",
         Physics::AllLayers,
         QueryTriggerInteraction::Ignore,
         true,
         100,
         {"near", "hidden", "far"}},
        {"global off",
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         false,
         100,
         {"near", "hidden", "far"}},
        {"collide beats global",
         Physics::AllLayers,
         QueryTriggerInteraction::Collide,
         false,
         100,
         {"near", "hidden", "trigger", "far"}},
        {"mask without 8",
         ~(1 << 8),
         QueryTriggerInteraction::UseGlobal,
         true,
         100,
         {"near", "trigger", "far"}},
        {"only 8", 1 << 8, QueryTriggerInteraction::UseGlobal, true, 100, {"hidden"}},
        {"short", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, 8, {"near", "hidden"}},
    };
    for (const auto& c : cases) {
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        std::vector<std::string> names;
        float last = 0;
        for (const auto& hit : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers)) {
            names.push_back(hit.collider->gameObject()->name);
            // Equal distances are allowed; only a step backwards breaks the order.
            EXPECT_GE(hit.distance, last) << c.label;
            last = hit.distance;
        }
        EXPECT_EQ(names, c.names) << c.label;
    }
    Physics::queriesHitTriggers = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    // The box is centred at 5 and 1 deep, so the ray meets it at 4.5, and the normal points back
    // at the ray's origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(PhysicsTest, BodiesAreBuiltAfterAnApplicationRestart) {
    // Freed objects' addresses come back for new ones (in builds without the sanitizer's quarantine);
    // the world must not mistake them for the old ones.
    for (int run = 0; run < 4; ++run) {
        // Shutdown comes before Init in each run, so the loop ends with an application running,
        // ready for the fixture's TearDown.
        Application::Shutdown();
        Application::Init({.realClock = false, .frameDelta = kFrameDelta});
        GameObject* shot = Ball("shot", {0, 0, 0}, 0.1f, false);
        shot->GetComponent<SphereCollider>()->isTrigger = true;
        // The body is looked at after a step has run, and the speed set next acts in the following
        // one: 10 m/s × 0.02 s = 0.2 m.
        Physics::Simulate(kStep);
        auto* rb = shot->GetComponent<Rigidbody>();
        ASSERT_NE(rb->body(), nullptr) << run;
        rb->SetVelocity({0, 0, 10});
        Physics::Simulate(kStep);
        EXPECT_NEAR(shot->transform()->position().z, 0.2f, 1e-4f) << run;
    }
}

TEST_F(PhysicsTest, OverlapAndSphereCast) {
    Box("a", {3, 0, 0}, {1, 1, 1});
    Box("b", {-3, 0, 0}, {1, 1, 1}, false, 8);
    Box("t", {0, 0, 3}, {1, 1, 1}, true);
    // Sorted by name, so the checks do not depend on the order in which the overlap query returns
    // colliders.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // Each box is centred 3 away and reaches 0.5 inwards, so its near face is at 2.5: within a
    // radius of 3, beyond a radius of 2.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"a", "b", "t"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, ~(1 << 8), QueryTriggerInteraction::Ignore)),
              std::vector<std::string>{"a"});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.0f).empty());
    RaycastHit hit;
    // A ray at height 0.8 passes over "a"; a sphere of radius 0.5 along it does not.
    EXPECT_FALSE(Physics::Raycast({0, 0.8f, 0}, {1, 0, 0}, hit, 10));
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.5f, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name, "a");
    // The box's top edge is at x 2.5 and height 0.5, 0.3 below the sphere's path. A radius of 0.5
    // touches it 0.4 earlier, as 0.3² + 0.4² = 0.5², so the cast ends near 2.1 and not at 2.5.
    EXPECT_LT(hit.distance, 2.5f);
}

TEST_F(PhysicsTest, FastBodiesDoNotTunnelThroughThinWalls) {
    GameObject* wall = Box("wall", {10, 0, 0}, {0.1f, 4, 4});
    auto* wallLog = wall->AddComponent<Recorder>();
    // A solid bullet with continuous detection stops at the wall and reports the hit.
    GameObject* bullet = Ball("bullet", {0, 0, 0}, 0.05f, false);
    auto* rb = bullet->GetComponent<Rigidbody>();
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
    // That is 2 m a step, twenty times the wall's thickness, so looking only at the positions
    // between steps is not enough to find the wall.
    rb->SetVelocity({100, 0, 0});
    auto* bulletLog = bullet->AddComponent<Recorder>();
    // Unhindered, 20 steps would carry the bullet 40 m, well past the wall at 10.
    for (int i = 0; i < 20; ++i) Physics::Simulate(kStep);
    EXPECT_LT(bullet->transform()->position().x, 10.0f);
    ASSERT_FALSE(bulletLog->collisions.empty());
    EXPECT_EQ(bulletLog->events.front(), "hit:wall");
    ASSERT_GT(bulletLog->collisions.front().contactCount(), 0);
    EXPECT_LT(bulletLog->collisions.front().GetContact(0).normal.x,
              -0.9f); // from the wall towards the bullet
    EXPECT_EQ(wallLog->events.front(), "hit:bullet");

    // A trigger projectile (the game's kind) is swept and enters the wall it would skip.
    GameObject* wall2 = Box("wall2", {10, 0, 10}, {0.1f, 4, 4});
    auto* wall2Log = wall2->AddComponent<Recorder>();
    GameObject* shot = Ball("shot", {0, 0, 10}, 0.05f, false);
    shot->GetComponent<SphereCollider>()->isTrigger = true;
    auto* shotBody = shot->GetComponent<Rigidbody>();
    shotBody->collisionDetectionMode = CollisionDetectionMode::Continuous;
    shotBody->SetVelocity({100, 0, 0});
    auto* shotLog = shot->AddComponent<Recorder>();
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    ASSERT_FALSE(shotLog->events.empty());
    // A trigger passes on instead of stopping, so the message is checked and not the position.
    EXPECT_EQ(shotLog->events.front(), "enter:wall2");
    EXPECT_EQ(wall2Log->events.front(), "enter:shot");
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDefined) {
    struct Case {
        ForceMode mode;
        float expected;
    };
    const Case cases[] = {
        {ForceMode::Impulse, 5.0f}, // 10 / mass 2
        {ForceMode::VelocityChange, 10.0f},
        {ForceMode::Force, 0.1f},        // 10 / 2 × 0.02
        {ForceMode::Acceleration, 0.2f}, // 10 × 0.02
    };
    float x = 0;
    for (const auto& c : cases) {
        // The assignment inside the position moves each ball 10 m further along x, so balls from
        // earlier cases stay out of the way.
        GameObject* go = Ball("b", {x += 10, 50, 0}, 0.5f, false);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->mass = 2.0f;
        // The new mass goes through one step before the push. It matters for Impulse and Force;
        // the other two modes ignore mass.
        Physics::Simulate(kStep);
        rb->AddForce({10, 0, 0}, c.mode);
        // One step is all a push gets, so Force and Acceleration act for 0.02 s and are scaled by
        // it, while the other modes change the velocity in full.
        Physics::Simulate(kStep);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsTest, GravityDragAndRelativeForces) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("ball", {0, 3, 0}, 0.5f, false);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = true;
    auto* log = ball->AddComponent<Recorder>();
    for (int i = 0; i < 100; ++i) Physics::Simulate(kStep);
    // The floor's top is at y 0, so the ball rests with its centre one radius above it.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    ASSERT_FALSE(log->collisions.empty());
    EXPECT_EQ(log->events.front(), "hit:floor");
    // The normal points from the other object towards the one receiving the message, here upwards
    // from the floor.
    EXPECT_GT(log->collisions.front().GetContact(0).normal.y, 0.9f);

    // Turned 90° about up, a relative push along z goes along world +x.
    GameObject* ship = Ball("ship", {0, 20, 20}, 0.5f, false);
    ship->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* shipBody = ship->GetComponent<Rigidbody>();
    // Keeps the ship's heading fixed, so its own z axis stays on world x.
    shipBody->constraints = RigidbodyConstraints::FreezeRotation;
    Physics::Simulate(kStep);
    shipBody->AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
    Physics::Simulate(kStep);
    EXPECT_NEAR(shipBody->velocity().x, 4.0f, 1e-3f);
    EXPECT_NEAR(shipBody->velocity().z, 0.0f, 1e-3f);
    shipBody->drag = 2.0f;
    for (int i = 0; i < 50; ++i) Physics::Simulate(kStep); // one second
    // A drag of 2 for one second leaves a factor of e^-2, about 0.135, so 4 falls to about 0.54.
    // The tolerance covers damping applied step by step.
    EXPECT_NEAR(shipBody->velocity().x, 4.0f * std::exp(-2.0f), 0.05f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesAndDisabledCollidersLeave) {
    GameObject* zone = Box("zone", {5, 0, 0}, {1, 1, 1}, true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* mover = Ball("mover", {0, 0, 0}, 0.5f, true);
    auto* rb = mover->GetComponent<Rigidbody>();
    // The move is carried out by the next Simulate, which brings the body the whole 5 m in a
    // single step.
    rb->MovePosition({5, 0, 0});
    Physics::Simulate(kStep);
    EXPECT_NEAR(mover->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter:mover"});
    mover->GetComponent<SphereCollider>()->SetEnabled(false);
    Physics::Simulate(kStep);
    EXPECT_EQ(zoneLog->events.size(), 1u); // no exit for a disabled collider
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.4f));
    // The overlap starts anew when the collider returns, so the zone hears a second enter although
    // the mover never left.
    mover->GetComponent<SphereCollider>()->SetEnabled(true);
    Physics::Simulate(kStep);
    EXPECT_EQ(zoneLog->events.back(), "enter:mover");
}

TEST_F(PhysicsTest, ChildTriggersRideTheirBodyAndBodiesSwitchKinematic) {
    GameObject* hero = Ball("hero", {0, 0, 0}, 0.5f, true);
    auto* heroLog = hero->AddComponent<Recorder>();
    GameObject* sensor = GameObject::Create("sensor", hero->transform());
    sensor->transform()->SetLocalPosition({0, 0, 2});
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->isTrigger = true;
    // The sensor has no Rigidbody of its own and attaches to the one on its parent.
    EXPECT_EQ(sensorBox->attachedRigidbody(), hero->GetComponent<Rigidbody>());
    GameObject* crate = Box("crate", {10, 0, 2}, {1, 1, 1});
    auto* crateLog = crate->AddComponent<Recorder>();
    Physics::Simulate(kStep);
    hero->transform()->SetPosition({10, 0, 0}); // the sensor, 2 ahead, now covers the crate
    Physics::Simulate(kStep);
    // The message names the collider's own object, the sensor, and not the hero that carries the
    // body. The hero's ball ends at z 0.5, short of the crate's face at 1.5, so the sensor alone
    // makes contact.
    EXPECT_EQ(crateLog->events, std::vector<std::string>{"enter:sensor"});
    EXPECT_EQ(heroLog->events, std::vector<std::string>{"enter:crate"}); // the body's object hears it too

    // Taken off the body, the sensor stays where it is as a lone static trigger.
    sensor->transform()->SetParent(nullptr, true);
    EXPECT_EQ(sensorBox->attachedRigidbody(), nullptr);
    hero->transform()->SetPosition({20, 0, 0});
    Physics::Simulate(kStep);
    const auto hits =
        Physics::RaycastAll({10, 5, 2}, {0, -1, 0}, 10, Physics::AllLayers, QueryTriggerInteraction::Collide);
    EXPECT_TRUE(
        std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == sensorBox; }));

    auto* rb = hero->GetComponent<Rigidbody>();
    rb->isKinematic = false; // now it falls
    rb->useGravity = true;
    hero->transform()->SetPosition({0, 10, 0});
    Physics::Simulate(kStep);
    // With the step before, this makes 0.22 seconds of falling, roughly a quarter of a metre from
    // y 10.
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    EXPECT_LT(hero->transform()->position().y, 9.8f);
    rb->isKinematic = true; // and stops
    // The switch gets one step to take effect before the height is read; after that a kinematic
    // body must not move at all, hence the exact comparison.
    Physics::Simulate(kStep);
    const float y = hero->transform()->position().y;
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    EXPECT_FLOAT_EQ(hero->transform()->position().y, y);
}

} // namespace
} // namespace engine
