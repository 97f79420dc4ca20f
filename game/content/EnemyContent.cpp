/*
 * Builds the enemy templates in code and registers them as prefabs, each with a codex copy of the
 * same body that has no combat parts. RegisterEnemyContent walks a table of names and builders,
 * looks up the EnemyTuning for each name and stores closures that make the objects when called. A
 * builder works in a fixed order: root object, then model, then BuildEnemy, then weapons. The
 * model has to come first because building it sets the root's scale, which BuildEnemy divides by
 * to keep body sizes in world units. Gameplay figures come from the tuning, while sizes, muzzle
 * positions and colours are set here.
 */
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
#include "game/combat/enemies/ZombieGenerator.h"
#include "game/combat/enemies/SoldierMinigun.h"
#include "game/combat/enemies/Zombie.h"
#include "game/combat/ui/HealthBar.h"
#include "game/content/EnemyModels.h"
#include "game/content/RenderContent.h"
#include "game/combat/battle/OnHitFlash.h"
#include "game/missions/EnemyTuning.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

namespace {

// Put before a template's name to form its prefab path, as in "Combat/Enemies/Rhino"; the codex
// copy uses the same name under the codex folder.
constexpr const char* kEnemyFolder = "Combat/Enemies/";
constexpr const char* kCodexFolder = "Combat/Codex/";
constexpr const char* kBulletPath = "Combat/Projectiles/EnemyBolt";
constexpr const char* kFireballPath = "Combat/Projectiles/ImpFireball";
constexpr const char* kGrenadePath = "Combat/Projectiles/Grenade";

// The size of a template's placeholder body, world units; its gameplay figures are its EnemyTuning.
struct BodySize {
    float radius = 0.4f;
    float height = 1.8f;
    // Goes to the nav agent as it is, while the collider's radius is divided by the root's scale
    // first. No body here sets it below its collider radius.
    float agentRadius = 0.45f;
};

// The system is silent until something plays it: one burst of 14 droplets at time zero and no
// steady emission, so the last droplet is gone at most 0.55 seconds after the burst. The height is
// in the parent's local units, so the caller divides by the scale.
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
    // World space leaves droplets where they were thrown when the enemy moves or turns.
    fx->main.simulationSpace = ParticleSystemSimulationSpace::World;
    fx->emission.rateOverTime = 0.0f;
    fx->emission.bursts = {{0.0f, 14}};
    fx->shape.shapeType = ParticleSystemShapeType::Sphere;
    fx->shape.radius = 0.2f;
    return fx;
}

Damage Hit(const EnemyAttackTuning& attack) {
    Damage d(attack.damage);
    d.stoppingPower = attack.stoppingPower;
    d.flameDamage = attack.flameDamage;
    return d;
}

// A weapon's object under the enemy's root: the muzzle keeps to the body's facing, not to the
// animated arm, so shots go where the body looks.
template <class W>
W* AddWeapon(Transform* root, const char* name, const Vector3& muzzle, const EnemyAttackTuning& attack) {
    GameObject* go = GameObject::Create(name, root);
    auto* weapon = go->AddComponent<W>();
    Transform* anchor = GameObject::Create("Muzzle", go->transform())->transform();
    // Local to the root, so the body's scale applies: the hound's 0.8 forward becomes 0.8 * 0.85 =
    // 0.68 in the world.
    anchor->SetLocalPosition(muzzle);
    weapon->projectileAnchor = anchor;
    weapon->faction = Faction::Enemy;
    weapon->damage = Hit(attack);
    weapon->range = attack.range;
    weapon->fireRate = attack.fireRate;
    weapon->infiniteAmmo = true;
    weapon->ammoCapacity = 1;
    weapon->ammo = 1;
    return weapon;
}

// A gun that fires the given projectile template at the kind's speed and spread; a template
// missing from this build falls back to the plain bolt.
RangedWeapon* AddGun(Transform* root, const char* name, const Vector3& muzzle,
                     const EnemyAttackTuning& attack, const char* projectile) {
    auto* gun = AddWeapon<RangedWeapon>(root, name, muzzle, attack);
    gun->Projectile = Resources::LoadPrefab(projectile);
    // Compares the text, not the pointers. When the bolt itself was asked for, a second load of
    // the same path is skipped and Projectile stays as the first load left it.
    if (!gun->Projectile && std::string_view(projectile) != kBulletPath)
        gun->Projectile = Resources::LoadPrefab(kBulletPath);
    gun->projectileSpeed = attack.projectileSpeed;
    gun->accuracy = attack.accuracy;
    return gun;
}

// The parts every enemy template shares: health with its tagged hit collider, the animator with
// the kind's graph, root motion, a nav agent, blood, drops, the hit flash and the health bar.
template <class Kind>
Kind* BuildEnemy(GameObject* go, const char* graph, const EnemyTuning& s, const BodySize& size,
                 const EnemyModel& model, const Color& bloodColor) {
    // Read from the root as the model builder left it, so the model must be built before this
    // call. Dividing by it cancels the scale: an imp of height 1.5 at scale 0.8 gets a local
    // collider height of 1.875, which is 1.5 again in the world.
    const float scale = go->transform()->localScale().y;
    auto* animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Load(graph));

    auto* body = go->AddComponent<CapsuleCollider>();
    body->radius = size.radius / scale;
    body->height = size.height / scale;
    body->center = Vector3(0, size.height * 0.5f / scale, 0);
    auto* rigidbody = go->AddComponent<Rigidbody>();
    // Kinematic and without gravity, so physics forces do not compete with the nav agent and root
    // motion for the body's position.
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
    // Four times the speed brings the agent from rest to full speed in a quarter of a second,
    // whatever the kind: speed 3 gives acceleration 12.
    agent->acceleration = s.realSpeed * 4.0f;
    agent->radius = size.agentRadius;
    agent->height = size.height;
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
    enemy->blood = MakeBlood(go->transform(), size.height * 0.6f / scale, bloodColor);

    auto* drops = go->AddComponent<SpawnDropOnDeath>();
    drops->itemsCountMin = 1;
    drops->itemsCountMax = s.drops;
    go->AddComponent<OnHitFlash>();
    RenderContent::MakeLit(go, true);
    if (model.barAnchor) AttachHealthBar(health, model.barAnchor);
    return enemy;
}

// Adds only the look of a gun; shots leave from the muzzle AddGun puts under the root. Lengths
// here are in the hand's local space and so grow with the body's scale.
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
        // Spaces the barrels evenly round a full turn of 6.2832 radians: six barrels sit 60
        // degrees apart, two sit opposite each other. A single barrel gets radius zero and lies on
        // the axis. With no barrels the loop does not run, so there is no division by zero.
        const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(barrels);
        const float r = barrels > 1 ? 0.05f : 0.0f;
        shape(cylinder, Vector3(r * std::cos(a), length * 0.5f, r * std::sin(a)),
              Vector3(0.05f, length * 0.5f, 0.05f));
    }
}

GameObject* BuildZombie(const EnemyTuning& t) {
    GameObject* go = GameObject::Create(t.templateName);
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Zombie);
    auto* zombie = BuildEnemy<Zombie>(go, "EnemyZombie", t, BodySize{}, model, Color(0.45f, 0.05f, 0.03f, 1));
    // No two zombies of a room need dress alike.
    auto* looks = go->AddComponent<ZombieGenerator>();
    looks->meshRenderer = model.torso;
    looks->materials = ZombieRags();
    zombie->weapon = AddWeapon<EnemyMeleeWeapon>(go->transform(), "Bite", Vector3(0, 1.5f, 0.4f), t.weapon);
    return go;
}

GameObject* BuildHound(const EnemyTuning& t) {
    GameObject* go = GameObject::Create(t.templateName);
    const EnemyModel model = BuildBeastModel(go->transform(), BeastKind::Hound);
    const BodySize size{.radius = 0.35f, .height = 1.0f, .agentRadius = 0.35f};
    auto* hound = BuildEnemy<Zombie>(go, "EnemyHound", t, size, model, Color(0.45f, 0.05f, 0.03f, 1));
    // The hound runs on the same Zombie class as the walking kind, so what it must not do is
    // switched off on this instance.
    hound->teleportDisabled = true;
    hound->weapon = AddWeapon<EnemyMeleeWeapon>(go->transform(), "Bite", Vector3(0, 0.8f, 0.8f), t.weapon);
    return go;
}

GameObject* BuildRhino(const EnemyTuning& t) {
    GameObject* go = GameObject::Create(t.templateName);
    const EnemyModel model = BuildBeastModel(go->transform(), BeastKind::Rhino);
    const BodySize size{.radius = 0.9f, .height = 2.0f, .agentRadius = 0.9f};
    auto* rhino = BuildEnemy<Zombie>(go, "EnemyRhino", t, size, model, Color(0.35f, 0.05f, 0.45f, 1));
    rhino->teleportDisabled = true;
    rhino->weapon = AddWeapon<EnemyMeleeWeapon>(go->transform(), "Gore", Vector3(0, 0.8f, 0.8f), t.weapon);
    return go;
}

GameObject* BuildImp(const EnemyTuning& t) {
    GameObject* go = GameObject::Create(t.templateName);
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Imp);
    const BodySize size{.radius = 0.35f, .height = 1.5f, .agentRadius = 0.4f};
    auto* imp = BuildEnemy<Imp>(go, "EnemyImp", t, size, model, Color(0.9f, 0.35f, 0.05f, 1));
    imp->weapon = AddWeapon<EnemyMeleeWeapon>(go->transform(), "Claws", Vector3(0, 1.6f, 0.4f), t.weapon);
    // The second weapon is tuned apart from the claws, through t.weapon2. The local height of 1.9
    // comes to 1.52 at scale 0.8, just above the collider's top of 1.5.
    imp->weapon2 = AddGun(go->transform(), "Fireball", Vector3(0.35f, 1.9f, 0.5f), t.weapon2, kFireballPath);
    return go;
}

GameObject* BuildMinigunner(const EnemyTuning& t) {
    GameObject* go = GameObject::Create(t.templateName);
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Soldier);
    const BodySize size{.radius = 0.45f, .height = 1.95f, .agentRadius = 0.5f};
    auto* soldier =
        BuildEnemy<SoldierMinigun>(go, "EnemySoldier", t, size, model, Color(0.45f, 0.05f, 0.03f, 1));
    // The visible gun swings with the hand, while the firing point below stays fixed to the root,
    // about 1.3 up (1.2 * 1.08).
    GunModel(model.handR, 0.75f, 6);
    soldier->weapon = AddGun(go->transform(), "Minigun", Vector3(0.38f, 1.2f, 0.9f), t.weapon, kBulletPath);
    return go;
}

GameObject* BuildLegionnaire(const EnemyTuning& t) {
    GameObject* go = GameObject::Create(t.templateName);
    const EnemyModel model = BuildHumanoidModel(go->transform(), HumanoidKind::Legionnaire);
    const BodySize size{.radius = 0.5f, .height = 2.1f, .agentRadius = 0.55f};
    auto* legionnaire =
        BuildEnemy<Legionnaire>(go, "EnemyLegionnaire", t, size, model, Color(0.45f, 0.05f, 0.03f, 1));
    GunModel(model.handR, 0.55f, 2);
    auto* shotgun = AddGun(go->transform(), "Shotgun", Vector3(0.4f, 1.25f, 0.8f), t.weapon, kBulletPath);
    // AddGun leaves the projectile count alone, so the number of shots per blast has to be set
    // here.
    shotgun->projectileCount = t.weapon.projectileCount;
    legionnaire->weapon = shotgun;

    GameObject* launcherGo = GameObject::Create("GrenadeLauncher", go->transform());
    auto* launcher = launcherGo->AddComponent<GrenadeLauncher>();
    Transform* anchor = GameObject::Create("Spawn", launcherGo->transform())->transform();
    anchor->SetLocalPosition(Vector3(-0.4f, 1.9f, 0.4f));
    // Turning by -35 degrees about x tips the anchor's forward axis upwards, for a lobbed throw.
    anchor->SetLocalRotation(Quaternion::Euler(-35, 0, 0));
    launcher->spawnAnchor = anchor;
    launcher->grenade = Resources::LoadPrefab(kGrenadePath);
    launcher->damage = Hit(t.grenade);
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

// One row per enemy. The name is both the tuning key and the end of the prefab paths, so it must
// match an entry EnemyTuning knows. The build pointer makes the fighting object, while model makes
// only the body for the codex.
struct Template {
    const char* name;
    GameObject* (*build)(const EnemyTuning&);
    std::function<EnemyModel(Transform*)> model;
};

} // namespace

void RegisterEnemyContent() {
    // Done before the templates, so that the behaviours are registered by the time a builder can
    // be reached to load an animator graph.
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
        // A template without its figures stops the start here, not at its first spawn.
        const EnemyTuning& tuning = EnemyTuning::Of(t.name);
        // The closure keeps a reference to the tuning, not a copy, so the object Of returns must
        // live as long as the registered prefab. The build pointer is copied, because the table it
        // comes from is gone once this function returns.
        Resources::RegisterPrefab(std::string(kEnemyFolder) + t.name,
                                  [&tuning, build = t.build] { return build(tuning); });
        // Copied for the same reason: the closure outlives the local table.
        const std::string name = t.name;
        const auto model = t.model;
        Resources::RegisterPrefab(std::string(kCodexFolder) + t.name,
                                  [name, model] { return BuildCodexModel(name.c_str(), model); });
    }
}

} // namespace Grimward
