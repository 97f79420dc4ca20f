// The enemies' share of a battle frame: 30 enemies of the species mix thinking, walking on the crowd
// towards a hero who keeps moving, turning and attacking, in one baked room.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/enemies/Imp.h"
#include "game/content/CombatContent.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

using namespace Grimward;

namespace {

void BM_ThirtyEnemiesFighting(benchmark::State& state) {
    Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
    Random::InitState(7);
    LogCapture quiet;
    RegisterCombatContent();

    NavMeshBuildSource room;
    room.AddBox(Vector3(0, -0.25f, 0), Vector3(40, 0.5f, 40));
    for (int i = 0; i < 4; ++i) room.AddObstacleBox(Vector3(-9.0f + 6.0f * i, 1, 4), Vector3(1.5f, 2, 1.5f));
    NavMesh::Bake(room);

    GameObject* heroGo = GameObject::Create("Hero");
    auto* health = heroGo->AddComponent<Damageable>();
    health->invincible = true; // the fight never ends
    auto* hero = heroGo->AddComponent<Hero>();

    // The species mix of a late campaign room: zombies, hounds, imps and gunners.
    const char* kinds[] = {"EnemyZombie", "DobermanZombie", "EnemyImpFire", "EnemySoldierMiniGunner",
                           "EnemyZombie"};
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 30; ++i) {
        GameObject* go =
            Object::Instantiate(Resources::LoadPrefab(std::string("Combat/Enemies/") + kinds[i % 5]));
        go->transform()->SetPosition(Vector3(-14.0f + (i % 10) * 3.0f, 0, -16.0f + (i / 10) * 3.0f));
        auto* enemy = go->GetComponent<Enemy>();
        enemy->staggerChance = 0;
        enemy->Init(hero, 1000.0f, 1.0f, nullptr); // too tough to die while measured
        // Arg 1 leaves the shots out: what the enemies themselves cost, without the projectiles.
        if (state.range(0) == 1)
            for (RangedWeapon* w : go->GetComponentsInChildren<RangedWeapon>(true)) w->Projectile = nullptr;
        enemy->StartCombat();
        enemies.push_back(enemy);
    }
    Application::StepFrames(30);

    int frame = 0;
    for (auto _ : state) {
        // The hero circles the room so the enemies keep walking, turning and attacking.
        const float a = static_cast<float>(frame++) * 0.01f;
        heroGo->transform()->SetPosition(Vector3(8.0f * std::cos(a), 0, 6.0f + 8.0f * std::sin(a)));
        Application::StepFrames(1);
    }
    state.counters["enemies"] = static_cast<double>(enemies.size());
    Imp::hiveMind.reset();
    Application::Shutdown();
    NavMesh::Clear();
}
BENCHMARK(BM_ThirtyEnemiesFighting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
