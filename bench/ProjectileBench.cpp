// What projectiles must afford in a battle frame: a crowd of them in flight among enemy bodies and
// room walls, and one shotgun volley of hit-scan pellets.
#include <benchmark/benchmark.h>

#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponManager.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/ProjectileGrenade.h"
#include "game/combat/weapons/ProjectileHitScan.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/content/CombatContent.h"
#include "game/content/WeaponContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <vector>

using namespace Grimward;

namespace {

constexpr int kBodies = 30;
constexpr float kRoom = 24; // half size of the room

// A room of four walls and a floor with enemy bodies standing in a grid.
struct Arena {
    Arena() {
        Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
        Time::fixedDeltaTime = 1.0f / 30.0f; // exactly one fixed step per frame
        Random::InitState(7);
        RegisterWeaponContent();
        const Vector3 walls[][2] = {{{0, 2, kRoom}, {2 * kRoom, 4, 0.4f}},
                                    {{0, 2, -kRoom}, {2 * kRoom, 4, 0.4f}},
                                    {{kRoom, 2, 0}, {0.4f, 4, 2 * kRoom}},
                                    {{-kRoom, 2, 0}, {0.4f, 4, 2 * kRoom}},
                                    {{0, -0.2f, 0}, {2 * kRoom, 0.4f, 2 * kRoom}}};
        for (const auto& w : walls) {
            GameObject* go = GameObject::Create("Wall");
            go->transform()->SetPosition(w[0]);
            go->AddComponent<BoxCollider>()->size = w[1];
            go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Wall;
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = GameObject::Create("Enemy");
            go->transform()->SetPosition(Vector3(-15 + 6 * (i % 6), 1, -12 + 6 * (i / 6)));
            auto* capsule = go->AddComponent<CapsuleCollider>();
            auto* body = go->AddComponent<Damageable>();
            body->collider = capsule;
            body->faction = Faction::Enemy;
            body->invincible = true; // stays standing for the whole run
            auto* info = go->AddComponent<ColliderInfo>();
            info->colliderType = ColliderType::Enemy;
            info->damageable = body;
        }
        Physics::SyncTransforms();
    }
    ~Arena() { Application::Shutdown(); }
};

// Keeps `count` projectiles flying: bolts from the hero's side and grenades, fired from the
// room's middle in every direction.
struct Volley {
    std::vector<Ref<Projectile>> flying;
    std::shared_ptr<Prefab> bolt = Resources::LoadPrefab(WeaponContent::kEnemyBolt);
    std::shared_ptr<Prefab> grenade = Resources::LoadPrefab(WeaponContent::kGrenade);

    void Refill(int count) {
        std::erase_if(flying, [](const Ref<Projectile>& p) { return !p || !p->alive(); });
        while (static_cast<int>(flying.size()) < count) {
            const bool isGrenade = flying.size() % 4 == 0;
            const Quaternion aim = Quaternion::Euler(isGrenade ? -20 : 0, Random::Range(0.0f, 360.0f), 0);
            GameObject* go = Object::Instantiate(isGrenade ? grenade : bolt, Vector3(0, 1, 0), aim);
            auto* p = go->GetComponent<Projectile>();
            p->Init(Faction::Hero, Damage(5), 6, 2, isGrenade ? 9 : 20);
            flying.push_back(p);
        }
    }
};

void BM_ProjectilesInFlight(benchmark::State& state) {
    LogCapture quiet;
    Arena arena;
    Volley volley;
    volley.Refill(static_cast<int>(state.range(0)));
    Application::StepFrames(3);
    for (auto _ : state) {
        state.PauseTiming();
        volley.Refill(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        Application::StepFrames(1);
    }
}
BENCHMARK(BM_ProjectilesInFlight)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_HitScanVolley(benchmark::State& state) {
    LogCapture quiet;
    Arena arena;
    WeaponManager::Init(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
    GameObject* poolObject = GameObject::Create("Pool");
    auto* pool = poolObject->AddComponent<CombatObjectsPool>();
    pool->Fill();
    std::shared_ptr<Weapon> shotgunModel;
    for (const auto& row : WeaponManager::weaponDB)
        if (row->shardType == ItemType::w_shotgun04) shotgunModel = row->CreateWeapon();
    RangedWeapon* shotgun = pool->GetWeapons(shotgunModel);
    shotgun->projectileCount = 8;
    shotgun->infiniteAmmo = true;
    shotgun->shell = nullptr; // the volley itself, not the brass
    shotgun->transform()->SetPosition(Vector3(0, 1, -20));
    Application::StepFrames(2);
    for (auto _ : state) {
        shotgun->nextFireTime = -1;
        if (!shotgun->Fire(1.0f)) state.SkipWithError("the shotgun refused to fire");
        state.PauseTiming();
        // The tracers and their impacts end with later frames; clear them so volleys do not pile up.
        std::vector<GameObject*> spent;
        GameObject::ForEachInScenes(true, [&](GameObject& go) {
            if (!go.parent() && (go.name == "Tracer" || go.name == "ImpactSpark")) spent.push_back(&go);
            return true;
        });
        for (GameObject* go : spent) Object::DestroyImmediate(go);
        Application::StepFrames(1); // frees the spent pellets and starts nothing new
        state.ResumeTiming();
    }
    WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
}
BENCHMARK(BM_HitScanVolley)->Unit(benchmark::kMicrosecond);

} // namespace
