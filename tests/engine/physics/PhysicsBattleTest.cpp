#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

// Every message its object gets, in arrival order, into one shared log as "<self>><other>".
std::vector<std::string> g_log;

class Listener : public Behaviour {
public:
    bool stopAtWalls = false; // a projectile that ends at the first wall it meets
    void OnTriggerEnter(Collider* other) override { Note(other->gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Note(c.gameObject); }

private:
    void Note(GameObject* other) {
        g_log.push_back(gameObject()->name + ">" + other->name);
        if (stopAtWalls && other->name.starts_with("wall")) Object::Destroy(gameObject());
    }
};

struct PhysicsBattleTest : EngineTest {
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    static GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    static GameObject* Shot(const std::string& name, Vector3 pos, float radius, bool trigger,
                            Vector3 velocity) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        rb->SetVelocity(velocity);
        return go;
    }
};

// Within one step the sweep crosses the wall, then an enemy a little behind it: the wall comes first
// and the projectile that stops there never reaches the enemy, whichever was made first.
TEST_F(PhysicsBattleTest, SweptProjectilesMeetWhatTheirPathMeetsFirst) {
    struct Case {
        const char* label;
        bool enemyFirst;
        bool enemyIsTrigger;
    };
    const Case cases[] = {
        {"wall made first, solid enemy", false, false},
        {"enemy made first, solid enemy", true, false},
        {"wall made first, trigger enemy", false, true},
        {"enemy made first, trigger enemy", true, true},
    };
    for (const auto& c : cases) {
        g_log.clear();
        std::vector<Ref<GameObject>> made;
        auto makeEnemy = [&] {
            made.push_back(Box("enemy", {1.6f, 0, 0}, {0.5f, 2, 2}, c.enemyIsTrigger));
            made.back()->AddComponent<Listener>();
        };
        if (c.enemyFirst) makeEnemy();
        made.push_back(Box("wall", {1.0f, 0, 0}, {0.1f, 4, 4}));
        if (!c.enemyFirst) makeEnemy();
        GameObject* shot = Shot("shot", {0, 0, 0}, 0.05f, true, {100, 0, 0});
        shot->AddComponent<Listener>()->stopAtWalls = true;
        made.push_back(shot);
        Ref<GameObject> shotRef = shot;
        for (int i = 0; i < 3; ++i) Physics::Simulate(kStep);
        StepFrames(1); // the deferred Destroy lands
        EXPECT_FALSE(shotRef) << c.label;
        EXPECT_EQ(g_log, std::vector<std::string>{"shot>wall"}) << c.label;
        for (auto& go : made) Object::DestroyImmediate(go.get());
    }
}

// Messages of one step come in the objects' creation order, however the heap laid them out.
TEST_F(PhysicsBattleTest, MessageOrderFollowsCreationNotAddresses) {
    auto run = [](int padding) {
        g_log.clear();
        std::vector<std::unique_ptr<char[]>> junk;
        std::vector<Ref<GameObject>> made;
        GameObject* zone = Box("zone", {0, 0, 0}, {20, 4, 4}, true);
        made.emplace_back(zone);
        for (int i = 0; i < 12; ++i) {
            // Uneven allocations between objects move them about the heap from run to run.
            junk.push_back(std::make_unique<char[]>(static_cast<std::size_t>(64 + (i * padding) % 977)));
            GameObject* go = GameObject::Create("body" + std::to_string(i));
            go->transform()->SetPosition({-9.0f + 1.5f * static_cast<float>(i), 0, 0});
            go->AddComponent<SphereCollider>()->radius = 0.4f;
            go->AddComponent<Rigidbody>()->isKinematic = true;
            go->AddComponent<Listener>();
            made.emplace_back(go);
            if (i % 3 == padding % 3) junk.clear();
        }
        Physics::Simulate(kStep);
        std::vector<std::string> order = g_log;
        for (auto& r : made) Object::DestroyImmediate(r.get());
        return order;
    };
    const auto first = run(1);
    ASSERT_EQ(first.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(first[i], "body" + std::to_string(i) + ">zone");
    for (int padding : {7, 131, 512}) EXPECT_EQ(run(padding), first) << padding;
}

// A 100 m/s body meets a 0.1 m wall whatever its start offset to the step grid.
TEST_F(PhysicsBattleTest, ContinuousBodiesStopAtThinWallsFromAnyStart) {
    for (bool trigger : {false, true})
        for (float offset : {0.0f, 0.37f, 1.0f, 1.5f}) {
            const std::string label =
                std::string(trigger ? "trigger" : "solid") + " from " + std::to_string(offset);
            g_log.clear();
            GameObject* wall = Box("wall", {10, 0, 0}, {0.1f, 4, 4});
            GameObject* shot = Shot("shot", {offset, 0, 0}, 0.05f, trigger, {100, 0, 0});
            shot->AddComponent<Listener>();
            for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
            ASSERT_FALSE(g_log.empty()) << label;
            EXPECT_EQ(g_log.front(), "shot>wall") << label;
            if (!trigger) EXPECT_LT(shot->transform()->position().x, 10.0f) << label;
            Object::DestroyImmediate(wall);
            Object::DestroyImmediate(shot);
        }
}

// At a time scale of 0.05 the physics step is frames away; a query right after a move sees the move.
TEST_F(PhysicsBattleTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    Time::timeScale = 0.05f;
    GameObject* door = Box("door", {0, 0, 5}, {2, 2, 0.2f});
    GameObject* mover = Box("mover", {0, 0, -5}, {1, 1, 1});
    auto* moverBody = mover->AddComponent<Rigidbody>();
    moverBody->isKinematic = true;
    StepFrames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);

    door->transform()->SetPosition({0, 0, 2});
    mover->transform()->SetPosition({0, 0, -3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f) << "static collider moved by its transform";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit, 10));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f) << "kinematic body moved by its transform";
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject(), door);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.5f).size(), 1u);
    door->transform()->SetPosition({50, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, 0.5f).empty());
    Time::timeScale = 1.0f;
}

// The sweep stops bodies at what lies ahead of them, not at the floor they slide on.
TEST_F(PhysicsBattleTest, ContinuousBodiesSlideAlongWhatTheyTouch) {
    Box("floor", {0, -0.5f, 0}, {200, 1, 10});
    GameObject* puck = Shot("puck", {0, 0.1f, 0}, 0.1f, false, {0, 0, 0});
    auto* body = puck->GetComponent<Rigidbody>();
    body->useGravity = true;
    for (int i = 0; i < 20; ++i) Physics::Simulate(kStep); // settles on the floor
    body->SetVelocity({50, -1, 0});
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    EXPECT_GT(puck->transform()->position().x, 8.0f);
    EXPECT_GT(puck->transform()->position().y, 0.0f);
}

} // namespace
} // namespace engine
