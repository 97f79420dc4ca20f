#include "game/content/CombatContent.h"

#include <functional>
#include <string>
#include <string_view>

#include "game/combat/battle/CodexEntry.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/weapons/GrenadeLauncher.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/battle/SpawnDropOnDeath.h"
#include "game/combat/enemies/EnemyMeleeWeapon.h"
#include "game/combat/enemies/EnemyStateBehaviours.h"
#include "game/combat/enemies/Imp.h"
#include "game/combat/enemies/Legionnaire.h"
#include "game/combat/enemies/SoldierMinigun.h"
#include "game/combat/enemies/Zombie.h"
#include "game/combat/ui/HealthBar.h"
#include "game/content/EnemyModels.h"
#include "game/content/RenderContent.h"
#include "game/combat/battle/OnHitFlash.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

namespace {

constexpr const char* kEnemyFolder = "Combat/Enemies/";
constexpr const char* kCodexFolder = "Combat/Codex/";
constexpr const char* kBulletPath = "Combat/Projectiles/EnemyBolt";
constexpr const char* kFireballPath = "Combat/Projectiles/ImpFireball";
constexpr const char* kGrenadePath = "Combat/Projectiles/Grenade";

// The figures of one template: health, the director's fight model, movement and the body's size.
struct EnemyStats {
    float baseHealth = 100;
    float dps = 5;
    bool melee = true;
    float meleeRange = 1.5f;
    float realSpeed = 2;
    float staggerChance = 0.3f;
    bool canBeKnockedDown = true;
    bool tough = false;
    float bodyRadius = 0.4f; // world units
    float bodyHeight = 1.8f;
    float agentRadius = 0.45f;
    float stoppingDistance = 1.0f;
    int drops = 1;
};

ParticleSystem* MakeBlood(Transform* parent, float height, const Color& color) {
    GameObject* go = GameObject::Create("Blood", parent);
    go->transform()->SetLocalPosition(Vector3(0, height, 0));
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->main.playOnAwake = false;
    fx->main.loop = false;
    fx->main.duration = 0.3f;
    fx->main.startLifetime = ParticleRange(0.3f, 0.55f);
    fx->main.startSpeed = ParticleRange(1.5f, 4.0f);
    fx->main.startSize = ParticleRange(0.08f, 0.18f);
    fx->main.startColor = color;
    fx->main.gravityModifier = 1.2f;
    fx->main.simulationSpace = ParticleSystemSimulationSpace::World;
    fx->emission.rateOverTime = 0.0f;
    fx->emission.bursts = {{0.0f, 14}};
    fx->shape.shapeType = ParticleSystemShapeType::Sphere;
    fx->shape.radius = 0.2f;
    return fx;
}

// A weapon's object under the enemy's root: the muzzle keeps to the body's facing, not to the
// animated arm, so shots go where the body looks.
template <class W>
W* AddWeapon(Transform* root, const char* name, const Vector3& muzzle, const Damage& damage, float range,
             float fireRate) {
    GameObject* go = GameObject::Create(name, root);
    auto* weapon = go->AddComponent<W>();
    Transform* anchor = GameObject::Create("Muzzle", go->transform())->transform();
    anchor->SetLocalPosition(muzzle);
    weapon->projectileAnchor = anchor;
    weapon->faction = Faction::Enemy;
    weapon->damage = damage;
    weapon->range = range;
    weapon->fireRate = fireRate;
    weapon->infiniteAmmo = true;
    weapon->ammoCapacity = 1;
    weapon->ammo = 1;
    return weapon;
}

// A gun that fires the given projectile template at the kind's speed and spread; a template
// missing from this build falls back to the plain bolt.
RangedWeapon* AddGun(Transform* root, const char* name, const Vector3& muzzle, const Damage& damage,
                     float range, float fireRate, const char* projectile, float projectileSpeed,
                     float accuracy) {
    auto* gun = AddWeapon<RangedWeapon>(root, name, muzzle, damage, range, fireRate);
    gun->Projectile = Resources::LoadPrefab(projectile);
    if (!gun->Projectile && std::string_view(projectile) != kBulletPath)
        gun->Projectile = Resources::LoadPrefab(kBulletPath);
    gun->projectileSpeed = projectileSpeed;
    gun->accuracy = accuracy;
    return gun;
}

Damage Hit(float physical, float stoppingPower = 0.0f) {
    Damage d(physical);
    d.stoppingPower = stoppingPower;
    return d;
}

// The parts every enemy template shares: health with its tagged hit collider, the animator with
// the kind's graph, root motion, a nav agent, blood, drops, the hit flash and the health bar.
template <class Kind>
Kind* BuildEnemy(GameObject* go, const char* graph, const EnemyStats& s, const EnemyModel& model,
                 const Color& bloodColor) {
    const float scale = go->transform()->localScale().y;
    auto* animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Load(graph));

    auto* body = go->AddComponent<CapsuleCollider>();
    body->radius = s.bodyRadius / scale;
    body->height = s.bodyHeight / scale;
    body->center = Vector3(0, s.bodyHeight * 0.5f / scale, 0);
    auto* rigidbody = go->AddComponent<Rigidbody>();
    rigidbody->isKinematic = true;
    rigidbody->useGravity = false;

    auto* health = go->AddComponent<Damageable>();
    health->faction = Faction::Enemy;
    health->baseHealth = s.baseHealth;
    health->collider = body;
    auto* info = go->AddComponent<ColliderInfo>();
    info->colliderType = ColliderType::Enemy;
    info->damageable = health;

    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = s.realSpeed;
    agent->acceleration = s.realSpeed * 4.0f;
    agent->radius = s.agentRadius;
    agent->height = s.bodyHeight;
    agent->stoppingDistance = s.stoppingDistance;
    agent->updateRotation = false; // the body's root motion turns it

    auto* rootMotion = go->AddComponent<EnemyRootMotion>();
    auto* enemy = go->AddComponent<Kind>();
    enemy->animator = animator;
    enemy->damageable = health;
    enemy->rootMotion = rootMotion;
    enemy->dps = s.dps;
    enemy->melee = s.melee;
    enemy->meleeRange = s.meleeRange;
    enemy->realSpeed = s.realSpeed;
    enemy->speed = s.realSpeed;
    enemy->staggerChance = s.staggerChance;
    enemy->canBeKnockedDown = s.canBeKnockedDown;
    enemy->tough = s.tough;
    enemy->blood = MakeBlood(go->transform(), s.bodyHeight * 0.6f / scale, bloodColor);

    auto* drops = go->AddComponent<SpawnDropOnDeath>();
    drops->itemsCountMin = 1;
    drops->itemsCountMax = s.drops;
    go->AddComponent<OnHitFlash>();
    RenderContent::MakeLit(go, true);
    if (model.barAnchor) AttachHealthBar(health, model.barAnchor);
    return enemy;
}

void GunModel(Transform* hand, float length, int barrels) {
    // A dark barrel block carried in the right hand, pointing along the forearm's swing.
    GameObject* go = GameObject::Create("Gun", hand);
    go->transform()->SetLocalPosition(Vector3(0, -0.05f, 0.15f));
    go->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    static const auto metal = [] {
        auto m = std::make_shared<Material>(Shader::Find("Standard"));
        m->SetColor(Color(0.12f, 0.12f, 0.14f, 1));
        m->SetFloat("_Glossiness", 0.6f);
        return m;
    }();
    static const auto cylinder = Mesh::CreateCylinder(12);
    static const auto box = Mesh::CreateCube();
    auto shape = [&](const std::shared_ptr<Mesh>& mesh, const Vector3& at, const Vector3& size) {
        GameObject* part = GameObject::Create("Shape", go->transform());
        part->transform()->SetLocalPosition(at);
        part->transform()->SetLocalScale(size);
        part->AddComponent<MeshFilter>()->sharedMesh = mesh;
        part->AddComponent<MeshRenderer>()->SetSharedMaterial(metal);
    };
    shape(box, Vector3(0, 0, 0), Vector3(0.16f, 0.3f, 0.2f));
    for (int i = 0; i < barrels; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(barrels);
        const float r = barrels > 1 ? 0.05f : 0.0f;
        shape(cylinder, Vector3(r * std::cos(a), length * 0.5f, r * std::sin(a)),
              Vector3(0.05f, length * 0.5f, 0.05f));
    }
}

GameObject* BuildZombie() {
    GameObject* go = GameObject::Create("EnemyZombie");
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Zombie);
    EnemyStats s;
    s.baseHealth = 100;
    s.dps = 7;
    s.meleeRange = 1.6f;
    s.realSpeed = 1.7f;
    s.stoppingDistance = 1.1f;
    auto* zombie = BuildEnemy<Zombie>(go, "EnemyZombie", s, model, Color(0.45f, 0.05f, 0.03f, 1));
    zombie->weapon =
        AddWeapon<EnemyMeleeWeapon>(go->transform(), "Bite", Vector3(0, 1.5f, 0.4f), Hit(10), 1.9f, 1.0f);
    return go;
}

GameObject* BuildHound() {
    GameObject* go = GameObject::Create("DobermanZombie");
    const EnemyModel model = BuildBeastModel(go->transform(), BeastKind::Hound);
    EnemyStats s;
    s.baseHealth = 60;
    s.dps = 4;
    s.meleeRange = 1.4f;
    s.realSpeed = 4.6f;
    s.bodyRadius = 0.35f;
    s.bodyHeight = 1.0f;
    s.agentRadius = 0.35f;
    s.stoppingDistance = 1.0f;
    auto* hound = BuildEnemy<Zombie>(go, "EnemyHound", s, model, Color(0.45f, 0.05f, 0.03f, 1));
    hound->teleportDisabled = true;
    hound->weapon =
        AddWeapon<EnemyMeleeWeapon>(go->transform(), "Bite", Vector3(0, 0.8f, 0.8f), Hit(5), 1.7f, 1.0f);
    return go;
}

GameObject* BuildRhino() {
    GameObject* go = GameObject::Create("Rhino");
    const EnemyModel model = BuildBeastModel(go->transform(), BeastKind::Rhino);
    EnemyStats s;
    s.baseHealth = 400;
    s.dps = 14;
    s.meleeRange = 2.4f;
    s.realSpeed = 3.2f;
    s.staggerChance = 0.1f;
    s.canBeKnockedDown = false;
    s.tough = true;
    s.bodyRadius = 0.9f;
    s.bodyHeight = 2.0f;
    s.agentRadius = 0.9f;
    s.stoppingDistance = 1.8f;
    s.drops = 3;
    auto* rhino = BuildEnemy<Zombie>(go, "EnemyRhino", s, model, Color(0.35f, 0.05f, 0.45f, 1));
    rhino->teleportDisabled = true;
    rhino->weapon =
        AddWeapon<EnemyMeleeWeapon>(go->transform(), "Gore", Vector3(0, 0.8f, 0.8f), Hit(25), 2.9f, 1.0f);
    return go;
}

GameObject* BuildImp() {
    GameObject* go = GameObject::Create("EnemyImpFire");
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Imp);
    EnemyStats s;
    s.baseHealth = 80;
    s.dps = 5;
    s.melee = false;
    s.meleeRange = 0;
    s.realSpeed = 2.4f;
    s.bodyRadius = 0.35f;
    s.bodyHeight = 1.5f;
    s.agentRadius = 0.4f;
    s.stoppingDistance = 1.2f;
    auto* imp = BuildEnemy<Imp>(go, "EnemyImp", s, model, Color(0.9f, 0.35f, 0.05f, 1));
    imp->weapon =
        AddWeapon<EnemyMeleeWeapon>(go->transform(), "Claws", Vector3(0, 1.6f, 0.4f), Hit(6), 2.1f, 1.0f);
    Damage fire = Hit(12, 1.0f);
    fire.flameDamage = 6;
    imp->weapon2 = AddGun(go->transform(), "Fireball", Vector3(0.35f, 1.9f, 0.5f), fire, 18.0f, 2.5f,
                          kFireballPath, 11.0f, 2.0f);
    return go;
}

GameObject* BuildMinigunner() {
    GameObject* go = GameObject::Create("EnemySoldierMiniGunner");
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Soldier);
    EnemyStats s;
    s.baseHealth = 140;
    s.dps = 6;
    s.melee = false;
    s.meleeRange = 0;
    s.realSpeed = 1.4f;
    s.bodyRadius = 0.45f;
    s.bodyHeight = 1.95f;
    s.agentRadius = 0.5f;
    s.stoppingDistance = 2.0f;
    s.drops = 2;
    auto* soldier = BuildEnemy<SoldierMinigun>(go, "EnemySoldier", s, model, Color(0.45f, 0.05f, 0.03f, 1));
    GunModel(model.handR, 0.75f, 6);
    soldier->weapon = AddGun(go->transform(), "Minigun", Vector3(0.38f, 1.2f, 0.9f), Hit(1.5f, 0.5f), 22.0f,
                             0.12f, kBulletPath, 45.0f, 4.0f);
    return go;
}

GameObject* BuildLegionnaire() {
    GameObject* go = GameObject::Create("Legionnaire");
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Legionnaire);
    EnemyStats s;
    s.baseHealth = 250;
    s.dps = 8;
    s.melee = false;
    s.meleeRange = 0;
    s.realSpeed = 4.5f; // the charge: 18 m in its 4 s
    s.staggerChance = 0.15f;
    s.canBeKnockedDown = false;
    s.tough = true;
    s.bodyRadius = 0.5f;
    s.bodyHeight = 2.1f;
    s.agentRadius = 0.55f;
    s.drops = 3;
    auto* legionnaire =
        BuildEnemy<Legionnaire>(go, "EnemyLegionnaire", s, model, Color(0.45f, 0.05f, 0.03f, 1));
    GunModel(model.handR, 0.55f, 2);
    auto* shotgun = AddGun(go->transform(), "Shotgun", Vector3(0.4f, 1.25f, 0.8f), Hit(5, 2.0f), 9.0f, 0.9f,
                           kBulletPath, 40.0f, 9.0f);
    shotgun->projectileCount = 6;
    legionnaire->weapon = shotgun;

    GameObject* launcherGo = GameObject::Create("GrenadeLauncher", go->transform());
    auto* launcher = launcherGo->AddComponent<GrenadeLauncher>();
    Transform* anchor = GameObject::Create("Spawn", launcherGo->transform())->transform();
    anchor->SetLocalPosition(Vector3(-0.4f, 1.9f, 0.4f));
    anchor->SetLocalRotation(Quaternion::Euler(-35, 0, 0));
    launcher->spawnAnchor = anchor;
    launcher->grenade = Resources::LoadPrefab(kGrenadePath);
    launcher->damage = Hit(20, 3.0f);
    legionnaire->grenadeLauncher = launcher;
    if (model.shield) legionnaire->shield = model.shield->gameObject();
    return go;
}

// The codex shows the same bodies, standing, without anything that fights.
GameObject* BuildCodexModel(const char* name, const std::function<EnemyModel(Transform*)>& build) {
    GameObject* go = GameObject::Create(name);
    build(go->transform());
    go->AddComponent<CodexEntry>();
    return go;
}

struct Template {
    const char* name;
    GameObject* (*build)();
    std::function<EnemyModel(Transform*)> model;
};

} // namespace

void RegisterEnemyContent() {
    RegisterEnemyStateBehaviours();
    const Template templates[] = {
        {"EnemyZombie", BuildZombie,
         [](Transform* t) { return BuildHumanoidModel(t, HumanoidKind::Zombie); }},
        {"DobermanZombie", BuildHound, [](Transform* t) { return BuildBeastModel(t, BeastKind::Hound); }},
        {"EnemyImpFire", BuildImp, [](Transform* t) { return BuildHumanoidModel(t, HumanoidKind::Imp); }},
        {"EnemySoldierMiniGunner", BuildMinigunner,
         [](Transform* t) { return BuildHumanoidModel(t, HumanoidKind::Soldier); }},
        {"Rhino", BuildRhino, [](Transform* t) { return BuildBeastModel(t, BeastKind::Rhino); }},
        {"Legionnaire", BuildLegionnaire,
         [](Transform* t) { return BuildHumanoidModel(t, HumanoidKind::Legionnaire); }},
    };
    for (const Template& t : templates) {
        Resources::RegisterPrefab(std::string(kEnemyFolder) + t.name, t.build);
        const std::string name = t.name;
        const auto model = t.model;
        Resources::RegisterPrefab(std::string(kCodexFolder) + t.name,
                                  [name, model] { return BuildCodexModel(name.c_str(), model); });
    }
}

} // namespace Grimward
