// What holding enemy bodies to the room costs a frame: 30 bodies each moved once (a walk step or a
// push) against a baked room with walls and props, and three closed doors of the map; and keeping
// them and the hero's body apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/combat/battle/Door.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/content/CombatContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

using namespace Grimward;

namespace {

void BM_ThirtyBodyMovesHeldToTheRoom(benchmark::State& state) {
    Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
    // A 12 m wide, 60 m long chain of rooms: floor, side walls, cover and pillars.
    NavMeshBuildSource room;
    room.AddBox(Vector3(0, -0.25f, 30), Vector3(12, 0.5f, 60));
    for (float side : {-1.0f, 1.0f})
        room.AddObstacleBox(Vector3(side * 6.25f, 2.3f, 30), Vector3(0.5f, 4.6f, 60));
    for (int i = 0; i < 8; ++i)
        room.AddObstacleBox(Vector3(i % 2 ? 3.0f : -3.0f, 0.6f, 6.0f + 7.0f * i), Vector3(1.4f, 1.2f, 1.4f));
    NavMesh::Bake(room);
    std::vector<Door*> doors;
    for (int i = 0; i < 3; ++i) {
        GameObject* frame = GameObject::Create("Door");
        frame->transform()->SetPosition(Vector3(0, 0, 20.0f * (i + 1)));
        GameObject* panel = GameObject::Create("DoorPanel", frame->transform());
        panel->transform()->SetLocalScale(Vector3(11.2f, 2.9f, 0.2f));
        auto* door = frame->AddComponent<Door>();
        door->lowerPart = panel->transform();
        doors.push_back(door);
    }
    Door::SetBattleDoors(doors);

    std::vector<Vector3> bodies;
    for (int i = 0; i < 30; ++i)
        bodies.emplace_back(-4.5f + float(i % 10), 0.0f, 4.0f + 5.5f * float(i / 10) + float(i % 3));
    int frame = 0;
    for (auto _ : state) {
        // Walk steps and hard pushes in every direction, some into walls and doors.
        const float a = float(frame++) * 0.37f;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const float turn = a + float(i) * 0.9f;
            const float step = i % 4 == 0 ? 0.6f : 0.06f;
            const Vector3 to = bodies[i] + Vector3(std::cos(turn), 0, std::sin(turn)) * step;
            bodies[i] = ConstrainBodyMove(bodies[i], to, 0.4f);
        }
        benchmark::DoNotOptimize(bodies.data());
    }
    state.counters["bodies"] = double(bodies.size());
    Door::SetBattleDoors({});
    Application::Shutdown();
    NavMesh::Clear();
}
BENCHMARK(BM_ThirtyBodyMovesHeldToTheRoom)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// What keeping the hero's body and the enemies' apart costs a frame: the hero's move held off 30
// standing bodies of the map, and 30 enemy moves each held off the hero.
void BM_HeroAndThirtyBodiesKeptApart(benchmark::State& state) {
    Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
    LogCapture quiet;
    RegisterEnemyContent();
    GameObject* mapObject = GameObject::Create("Map");
    auto* map = mapObject->AddComponent<Map>();
    auto* room = GameObject::Create("Room", mapObject->transform())->AddComponent<GrimwardRoom>();
    map->rooms.push_back(room);
    std::vector<Vector3> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject* go = Object::Instantiate(Resources::LoadPrefab("Combat/Enemies/EnemyZombie"));
        go->transform()->SetParent(room->transform(), true);
        bodies.emplace_back(-4.5f + float(i % 10), 0.0f, 4.0f + 2.0f * float(i / 10));
        go->transform()->SetPosition(bodies.back());
        room->enemies.push_back(go->GetComponent<Enemy>());
    }
    Vector3 hero(0, 0, 0);
    int frame = 0;
    for (auto _ : state) {
        // The hero runs up the room and back through the crowd; every body steps at it.
        const float z = 5.0f + 4.0f * std::sin(float(frame++) * 0.05f);
        hero = map->HoldOffEnemies(hero, Vector3(0.3f * std::sin(float(frame) * 0.2f), 0, z), 0.4f);
        for (Vector3& body : bodies) body = HoldOffBody(body, body + (hero - body) * 0.05f, hero, 0.8f, 0.1f);
        benchmark::DoNotOptimize(hero);
        benchmark::DoNotOptimize(bodies.data());
    }
    state.counters["bodies"] = double(bodies.size());
    Application::Shutdown();
}
BENCHMARK(BM_HeroAndThirtyBodiesKeptApart)->Unit(benchmark::kMicrosecond);

} // namespace
