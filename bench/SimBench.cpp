// What a battle frame must afford of the simulation services: the physics fixed step, animators
// with rigs and behaviours, crowd agents, and the run-time nav mesh bake of a battle map.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Ten 20 × 20 rooms along a winding path, joined by doorways, each with cover and pillars.
NavMeshBuildSource BattleMap() {
    NavMeshBuildSource src;
    Vector3 at;
    for (int room = 0; room < 10; ++room) {
        // The floor box is centred 0.25 below the room's origin and is 0.5 thick, so its top lies
        // at y = 0. The walls, cover and pillar below are centred at half their height for the
        // same reason: they stand on that plane.
        src.AddBox(at + Vector3(0, -0.25f, 0), {20, 0.5f, 20});
        // Walls with a doorway on the far side.
        src.AddObstacleBox(at + Vector3(-10, 1.5f, 0), {0.5f, 3, 20});
        src.AddObstacleBox(at + Vector3(10, 1.5f, -6), {0.5f, 3, 8});
        src.AddObstacleBox(at + Vector3(10, 1.5f, 6), {0.5f, 3, 8});
        src.AddObstacleBox(at + Vector3(0, 1.5f, -10), {20, 3, 0.5f});
        src.AddObstacleBox(at + Vector3(0, 1.5f, 10), {20, 3, 0.5f});
        for (int i = 0; i < 6; ++i) {
            // Cover runs from x = -6 to x = 6 in steps of 2.4 and alternates between z = -4 and z
            // = 4, so i = 0 lands at (-6, -4) and i = 5 at (6, 4). The last argument below turns
            // each piece 15 degrees further, from 0 to 75, which gives the bake edges that are not
            // axis-aligned.
            const float x = -6.0f + 2.4f * i, z = (i % 2 ? 4.0f : -4.0f);
            src.AddObstacleBox(at + Vector3(x, 0.6f, z), {1.2f, 1.2f, 0.6f}, 15.0f * i);
        }
        src.AddObstacleBox(at + Vector3(3, 2, 0), {1, 4, 1});
        // The step equals the floor's width, so neighbouring floors meet without gap or overlap:
        // room 0 covers x -10 to 10, room 1 covers 10 to 30.
        at += Vector3(20, 0, 0);
    }
    // Corridors between the doorways are the rooms' shared edges; a ramp up to the last room.
    src.AddBox({190, 0.4f, 0}, {6, 0.2f, 6}, 0.0f);
    return src;
}

void BM_NavMeshBake10Rooms(benchmark::State& state) {
    // Built once outside the loop, so the figure holds the bake alone and not the filling of the
    // source.
    const NavMeshBuildSource src = BattleMap();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Bake(src));
    // The mesh is static state of NavMesh, so the count describes the last bake and has to be read
    // before Clear, which keeps that mesh from reaching the next benchmark.
    state.counters["polys"] = NavMesh::polygonCount();
    NavMesh::Clear();
}
BENCHMARK(BM_NavMeshBake10Rooms)->Unit(benchmark::kMillisecond);

// The same map as scene colliders: a battle bakes what its rooms put in the scene, gathering included.
void BM_NavMeshBakeFromScene10Rooms(benchmark::State& state) {
    Application::Init();
    // The dimensions go into the collider's size and the yaw into the transform, so a turned piece
    // of cover reaches the bake through its object's rotation.
    auto box = [](Vector3 at, Vector3 size, float yaw = 0.0f) {
        GameObject* go = GameObject::Create("part");
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, yaw, 0});
        go->AddComponent<BoxCollider>()->size = size;
    };
    Vector3 at;
    // These boxes repeat the room layout of BattleMap by hand; a change to one list has to be made
    // in the other for the two timings to stay comparable. The extra 6 × 0.2 × 6 box at x = 190 is
    // only in BattleMap, so the polygon counts need not agree.
    for (int room = 0; room < 10; ++room) {
        box(at + Vector3(0, -0.25f, 0), {20, 0.5f, 20});
        box(at + Vector3(-10, 1.5f, 0), {0.5f, 3, 20});
        box(at + Vector3(10, 1.5f, -6), {0.5f, 3, 8});
        box(at + Vector3(10, 1.5f, 6), {0.5f, 3, 8});
        box(at + Vector3(0, 1.5f, -10), {20, 3, 0.5f});
        box(at + Vector3(0, 1.5f, 10), {20, 3, 0.5f});
        for (int i = 0; i < 6; ++i)
            box(at + Vector3(-6.0f + 2.4f * i, 0.6f, (i % 2 ? 4.0f : -4.0f)), {1.2f, 1.2f, 0.6f}, 15.0f * i);
        box(at + Vector3(3, 2, 0), {1, 4, 1});
        at += Vector3(20, 0, 0);
    }
    // The objects stay in place between iterations, so each pass gathers the same colliders again
    // and bakes them from nothing but the scene.
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::BakeFromScene());
    state.counters["polys"] = NavMesh::polygonCount();
    NavMesh::Clear();
    Application::Shutdown();
}
BENCHMARK(BM_NavMeshBakeFromScene10Rooms)->Unit(benchmark::kMillisecond);

void BM_CrowdOf30Agents(benchmark::State& state) {
    Application::Init();
    NavMesh::Bake(BattleMap());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        GameObject* go = GameObject::Create("agent");
        // A grid of six columns and five rows inside the first room: agent 0 starts at (-6, -6),
        // agent 29 at (4, 6).
        go->transform()->SetPosition({-6.0f + (i % 6) * 2.0f, 0, -6.0f + (i / 6) * 3.0f});
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        // The test sees the old value, so goals are set on the very first frame and then on every
        // 90th. Inside the block frame is already one higher (1, 91, 181), and frame / 90 gives
        // rounds 0, 1, 2. Agent 2 is thus sent to x = 40, then 50, then wraps to 20, while its z
        // stays at 0.
        if (frame++ % 90 == 0) {
            // New goals every three seconds, spread over the first rooms.
            for (std::size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination(
                    {20.0f + 10.0f * ((frame / 90 + i) % 4), 0, -5.0f + (i % 5) * 2.5f});
        }
        // Agents are advanced directly with a constant step instead of through Application::Step,
        // so the figure leaves out the rest of the engine's frame and the simulated time does not
        // depend on the machine's speed.
        NavMeshAgent::UpdateAll(1.0f / 30.0f);
    }
    Application::Shutdown();
    NavMesh::Clear();
}
BENCHMARK(BM_CrowdOf30Agents)->Unit(benchmark::kMicrosecond);

// Receives the "Footstep" event that the run clip raises at 0.2 s; the handler does next to
// nothing, so the cost measured is that of delivering the event.
class Character : public Behaviour {
public:
    int steps = 0;
    void Footstep() { ++steps; }
};

// Counts the trigger messages a fixed step delivers.
class TriggerCounter : public Behaviour {
public:
    // Shared by all counters, on characters and trigger zones alike, so it is a total over the
    // scene. Being static it outlives the scene, and the benchmark has to reset it itself.
    static inline long long messages = 0;
    void OnTriggerEnter(Collider*) override { ++messages; }
    void OnTriggerStay(Collider*) override { ++messages; }
};

// A battle's fixed step: 50 kinematic characters walking, 200 swept trigger projectiles and 20 solid
// continuous bullets crossing thin walls, 20 trigger zones, and 50 line-of-sight ray casts.
void BM_PhysicsFixedStep(benchmark::State& state) {
    Application::Init();
    GameObject* floor = GameObject::Create("floor");
    // The top is at y = 0 and the slab spans x -10 to 210, enough for the characters (up to x =
    // 196) and the projectile lanes (up to x = 199).
    floor->transform()->SetPosition({100, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {220, 1, 40};
    std::vector<Transform*> characters;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("character");
        go->transform()->SetPosition({4.0f * i, 1, 0});
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->height = 2.0f;
        capsule->radius = 0.4f;
        // Kinematic, because the loop places the characters by position; forces and gravity must
        // not move them as well.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<TriggerCounter>();
        characters.push_back(go->transform());
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("trigger");
        go->transform()->SetPosition({10.0f * i, 1, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->size = {3, 2, 3};
        box->isTrigger = true;
        go->AddComponent<TriggerCounter>();
    }
    // Thin walls across the projectiles' lanes, with gaps the characters walk through.
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("wall");
        go->transform()->SetPosition({10.0f * i + 5.0f, 1.5f, 9});
        go->AddComponent<BoxCollider>()->size = {8, 3, 0.1f};
    }
    auto projectile = [](Vector3 at, bool trigger) {
        GameObject* go = GameObject::Create("projectile");
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = 0.1f;
        sphere->isTrigger = trigger;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        // At 100 m/s a projectile covers 2 m in a 0.02 s step, twenty times the 0.1 m thickness of
        // a wall, so testing only the end positions of a step could miss the wall entirely.
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        return rb;
    };
    std::vector<Rigidbody*> shots, bullets;
    for (int i = 0; i < 200; ++i) shots.push_back(projectile({1.0f * i, 1.2f, -15}, true));
    for (int i = 0; i < 20; ++i) bullets.push_back(projectile({10.0f * i + 3.0f, 1.0f, -15}, false));
    // One step before timing takes the cost of first bringing the new bodies into the simulation
    // out of the figure. The message count is reset after it, so that the average covers timed
    // steps only.
    Physics::Simulate(0.02f);
    TriggerCounter::messages = 0;
    int step = 0, seen = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            // Each character circles its own spot at x = 4i on an ellipse, 1.5 to either side in x
            // and 6 in z. The offset of i radians keeps them from moving in unison, so overlaps
            // with the zones are spread over the steps.
            const float phase = step * 0.02f + static_cast<float>(i);
            characters[i]->SetPosition({4.0f * i + std::sin(phase) * 1.5f, 1, std::cos(phase) * 6.0f});
        }
        for (std::size_t i = 0; i < shots.size(); ++i) {
            // Fly across the characters at 100 m/s and start over.
            if ((step + static_cast<int>(i)) % 20 == 0) {
                // Adding i to the step staggers the restarts: 10 of the 200 shots start over per
                // step instead of all at once. A shot flies 20 steps of 2 m, from z = -15 to 25.
                // Until its first turn comes, within the first 20 steps, it has no velocity.
                shots[i]->transform()->SetPosition({1.0f * i, 1.2f, -15});
                shots[i]->SetVelocity({0, 0, 100});
            }
        }
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            if ((step + static_cast<int>(i)) % 25 == 0) {
                // At most one of the 20 bullets restarts in a step, as their remainders modulo 25
                // differ. A solid bullet may have been stopped or deflected, so position and
                // velocity are both set anew.
                bullets[i]->transform()->SetPosition({10.0f * i + 3.0f, 1.0f, -15});
                bullets[i]->SetVelocity({0, 0, 100});
            }
        }
        // Each character looks at the one beside it.
        RaycastHit hit;
        // The bound is written as i + 1 because each ray needs a neighbour: 50 characters give 49
        // rays, and the last one casts none.
        for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
            const Vector3 from = characters[i]->position() + Vector3(0, 0.6f, 0);
            const Vector3 to = characters[i + 1]->position();
            // The direction is not normalised; its length is passed as the range, so the ray ends
            // at the neighbour's centre and does not report what lies beyond.
            seen += Physics::Raycast(from, to - from, hit, (to - from).magnitude()) ? 1 : 0;
        }
        Physics::Simulate(0.02f);
    }
    // The maximum guards against dividing by zero if the loop ran no step.
    state.counters["triggerMsgsPerStep"] = static_cast<double>(TriggerCounter::messages) / std::max(1, step);
    state.counters["rayHitsPerStep"] = static_cast<double>(seen) / std::max(1, step);
    Application::Shutdown();
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// A state behaviour doing the typical small work: read a parameter, set another.
class Thinker : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int) override {
        // Keeps only the fraction of the current loop, so a normalised time of 2.25 writes 0.25.
        animator.SetFloat("TransitionTime", info.normalizedTime - std::floor(info.normalizedTime));
        // Past two full plays, 1.6 s of the 0.8 s run clip at normal speed, it asks for a shot.
        // Nothing in this benchmark sets Aim, so that test is paid for but does not hold the
        // trigger back.
        if (info.normalizedTime > 2.0f && !animator.GetBool("Aim")) animator.SetTrigger("Shoot");
    }
};

// Its strings are bound by name: the transform paths to the rig's parts, "Thinker" and "Footstep"
// to the registrations in the benchmark below, so a rename has to be made on both sides. Looping
// clips end on the value they start with, which avoids a jump at the wrap.
const char* kBattleController = R"({
  "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Aim", "type": "Bool"}, {"name": "Shoot", "type": "Trigger"},
                 {"name": "MoveSpeed", "type": "Float", "default": 1}, {"name": "TransitionTime", "type": "Float"},
                 {"name": "Hit", "type": "Trigger"}],
  "clips": {"idle": {"length": 2, "loop": true,
                     "transforms": {"Body": {"position": {"y": [[0, 1], [1, 1.03], [2, 1]]}},
                                    "Body/Head": {"rotation": {"y": [[0, -10], [1, 10], [2, -10]]}}}},
            "run": {"length": 0.8, "loop": true,
            "rootMotion": {"velocity": [0, 0, 4]}, "events": [{"time": 0.2, "function": "Footstep"}],
            "transforms": {"Body": {"position": {"y": [[0, 1], [0.2, 1.1], [0.4, 1], [0.6, 1.1], [0.8, 1]]},
                                    "rotation": {"x": 8}},
                           "Body/ArmL": {"rotation": {"x": [[0, -40], [0.4, 40], [0.8, -40]]}},
                           "Body/ArmR": {"rotation": {"x": [[0, 40], [0.4, -40], [0.8, 40]]}},
                           "LegL": {"rotation": {"x": [[0, 35], [0.4, -35], [0.8, 35]]}},
                           "LegR": {"rotation": {"x": [[0, -35], [0.4, 35], [0.8, -35]]}}}},
            "shoot": {"length": 0.5,
                      "transforms": {"Body/ArmR": {"rotation": {"x": [[0, -90], [0.1, -100], [0.5, -90]]}},
                                     "Body/ArmR/Gun": {"position": {"z": [[0, 0.5], [0.05, 0.4], [0.5, 0.5]]}}}}},
  "layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "idle", "behaviours": [{"type": "Thinker"}],
     "transitions": [{"to": "Run", "duration": 0.2, "conditions": [{"parameter": "Run"}]},
                     {"to": "Shoot", "duration": 0.1, "conditions": [{"parameter": "Shoot"}]}]},
    {"name": "Run", "clip": "run", "speedParameter": "MoveSpeed", "behaviours": [{"type": "Thinker"}],
     "transitions": [{"to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Run", "mode": "IfNot"}]}]},
    {"name": "Shoot", "clip": "shoot", "behaviours": [{"type": "Thinker"}],
     "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]},
    {"name": "Stagger", "transitions": [{"to": "Idle", "exitTime": 0.5, "duration": 0.1}]}],
    "anyState": [{"to": "Stagger", "duration": 0.05, "canTransitionToSelf": false, "conditions": [{"parameter": "Hit"}]}]}]
})";

void BM_RiggedAnimatorsWithRootMotion(benchmark::State& state) {
    Application::Init();
    // Both names are registered before the controller that mentions them is parsed. The parsed
    // controller is then shared by all 30 animators.
    StateMachineBehaviour::Register<Thinker>("Thinker");
    AnimationEvents::Register("Footstep", &Character::Footstep);
    auto controller = AnimatorController::Parse(kBattleController, "Battle.json");
    std::vector<Animator*> animators;
    for (int i = 0; i < 30; ++i) {
        // A placeholder rig of parts: body, head, arms with a gun, legs.
        GameObject* go = GameObject::Create("actor");
        go->transform()->SetPosition({2.0f * i, 0, 0});
        auto part = [](const char* name, Transform* parent) {
            Transform* t = GameObject::Create(name)->transform();
            t->SetParent(parent, false);
            return t;
        };
        Transform* body = part("Body", go->transform());
        part("Head", body);
        part("ArmL", body);
        // The inner call creates ArmR under the body first and the gun is hung on it, giving the
        // path Body/ArmR/Gun that the shoot clip animates.
        part("Gun", part("ArmR", body));
        part("LegL", go->transform());
        part("LegR", go->transform());
        go->AddComponent<Character>();
        auto* a = go->AddComponent<Animator>();
        // The run clip carries a root velocity of 4 along z, so a running actor's own transform is
        // moved too, about 0.13 per frame at full weight.
        a->applyRootMotion = true;
        a->SetRuntimeAnimatorController(controller);
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // Run flips every 45 frames, 1.5 s, shifted by one frame per actor: actor 0 first
            // stops at frame 45, actor 29 at frame 16. Transitions are therefore spread over the
            // frames.
            animators[i]->SetBool("Run", ((frame + i) / 45) % 2 == 0);
            // 97 shares no factor with the 90-frame run cycle, so the hits fall at changing points
            // of it, and with 30 actors at most one is hit in a frame.
            if ((frame + i) % 97 == 0) animators[i]->SetTrigger("Hit");
        }
        for (Animator* a : animators) a->Update(1.0f / 30.0f);
    }
    Application::Shutdown();
}
BENCHMARK(BM_RiggedAnimatorsWithRootMotion)->Unit(benchmark::kMicrosecond);

} // namespace
