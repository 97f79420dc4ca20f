/*
 * Turns weapon catalogue rows into battle weapon prefabs and registers them under two path
 * families, one for catalogue weapons and one for the default slot and class names. A row is
 * reduced to a Kind, which selects the tracer, sounds and camera feel, while the row's own stats
 * fill in damage, range, rate and ammunition. Registration only stores closures holding a copy of
 * the row; BuildBattleWeapon does the assembly when a closure runs, and loads the tracer and shell
 * prefabs by path. The finished weapon also carries a component that follows the hero's weapon
 * manager to play reload sounds.
 */
#include "game/content/WeaponContent.h"

#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponProto.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/content/ArmoryModels.h"
#include "game/content/CombatContent.h"
#include "game/foundation/EnumNames.h"
#include "game/ui/SpriteManager.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

using WeaponContent::Kind;

// Plays the magazine change of its weapon while that weapon is in the hero's hand.
class WeaponFoley : public Behaviour {
public:
    Ref<RangedWeapon> weapon;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> reload;

    // Reparenting is what drives the subscription: moving under a manager binds to it, and moving
    // out from under one passes null and unbinds.
    void OnTransformParentChanged() override { Bind(GetComponentInParent<HeroWeaponManager>(true)); }

protected:
    // Unsubscribes, so the manager keeps no handler to a destroyed component.
    void OnDestroy() override { Bind(nullptr); }

private:
    void Bind(HeroWeaponManager* manager) {
        // Moving about under the same manager must not add the handler twice, or a reload would
        // sound twice.
        if (manager == m_manager.get()) return;
        // The old manager has to be left before m_manager is overwritten, as that is the only
        // reference to it.
        if (m_manager) m_manager->onReloading.Remove(this, &WeaponFoley::OnReloading);
        m_manager = manager;
        if (m_manager) m_manager->onReloading.Add(this, &WeaponFoley::OnReloading);
    }
    void OnReloading() {
        // Weapons bound to the same manager all hear its event, so the ones not in hand drop out
        // here.
        if (m_manager && source && reload && m_manager->currentWeapon() == weapon.get())
            source->PlayOneShot(reload);
    }
    Ref<HeroWeaponManager> m_manager;
};

struct Feel {
    float shake;     // camera shake magnitude, x (y is half)
    float flash;     // exposure flash intensity
    float flashSize; // muzzle flash particle size
    float speed;     // nominal projectile speed (tracers do not travel; kept for tools)
    bool shell;
};

Feel FeelOf(Kind kind) {
    switch (kind) {
    case Kind::Pistol:
        return {0.12f, 1.12f, 0.22f, 300, true};
    case Kind::SMG:
        return {0.08f, 1.06f, 0.2f, 300, true};
    case Kind::Rifle:
        return {0.14f, 1.1f, 0.28f, 400, true};
    case Kind::Shotgun:
        return {0.35f, 1.25f, 0.45f, 250, true};
    case Kind::Sniper:
        return {0.45f, 1.3f, 0.5f, 800, true};
    case Kind::Launcher:
        return {0.5f, 1.35f, 0.6f, 60, false};
    case Kind::Minigun:
        return {0.1f, 1.05f, 0.3f, 400, true};
    }
    // Reached only by a value outside the enum, since the switch names every Kind.
    return {0.12f, 1.1f, 0.25f, 300, true};
}

// The default branch takes in assault rifles, SMGs and heavy weapons, so they share ammo3. A new
// tag lands there too unless it gets a case.
AmmoType AmmoOf(WeaponTag weaponType) {
    switch (weaponType) {
    case WeaponTag::Pistol:
    case WeaponTag::Revolver:
        return AmmoType::ammo1;
    case WeaponTag::Shotgun:
        return AmmoType::ammo2;
    case WeaponTag::Sniper_Rifle:
        return AmmoType::ammo4;
    default:
        return AmmoType::ammo3;
    }
}

// The system neither plays on awake nor loops, so it waits for the weapon to play it. Local space
// keeps the flash on the moving muzzle. With the pistol's size of 0.22, the seven particles
// measure 0.11 to 0.22.
ParticleSystem* MuzzleParticles(Transform* muzzle, float size) {
    GameObject* go = GameObject::Create("MuzzleFlash", muzzle);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.05f;
    ps->main.startLifetime = ParticleRange(0.04f, 0.07f);
    ps->main.startSpeed = ParticleRange(0.5f, 2.5f);
    ps->main.startSize = ParticleRange(size * 0.5f, size);
    ps->main.startColor = Color(1, 0.82f, 0.45f, 1);
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleSystem::Burst{0, 7, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 18;
    ps->shape.radius = 0.01f;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.3f);
    ps->colorOverLifetime = Gradient::Linear(Color(1, 1, 1, 1), Color(1, 0.4f, 0.1f, 0));
    ps->SetSharedMaterial(WeaponContent::Glow(Color(1, 0.8f, 0.45f, 1)));
    ps->shadowCastingMode = ShadowCastingMode::Off;
    return ps;
}

// One battle weapon of a catalogue row: the class's model, a hit-scan tracer per pellet, muzzle
// particles, a shell, synthesised shots and the row's figures (set-up from an arsenal weapon
// replaces them; the default slot weapons keep them).
GameObject* BuildBattleWeapon(const WeaponProto& row, const std::string& name) {
    const Kind kind = WeaponContent::KindOf(row);
    const Feel feel = FeelOf(kind);
    const WeaponStats& stats = row.baseStats;

    GameObject* root = GameObject::Create(name);
    GameObject* model = ArmoryModels::BuildWeaponModel(row.weaponType, row.rarity, root->transform());
    // The muzzle comes from the model if it has a child of that name; otherwise a stand-alone
    // anchor is made in front of the root, so the projectile anchor is set either way.
    Transform* muzzle = model ? model->transform()->Find("Muzzle") : nullptr;
    if (!muzzle) {
        muzzle = GameObject::Create("Muzzle", root->transform())->transform();
        muzzle->SetLocalPosition(Vector3(0, 0.05f, 0.6f));
    }
    Transform* shellAnchor =
        GameObject::Create("ShellAnchor", model ? model->transform() : root->transform())->transform();
    shellAnchor->SetLocalPosition(Vector3(0.04f, 0.07f, 0.12f));

    auto* audio = root->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    audio->spatialBlend = 0.3f;

    auto* weapon = root->AddComponent<RangedWeapon>();
    weapon->Projectile = Resources::LoadPrefab(WeaponContent::TracerPath(kind));
    weapon->projectileAnchor = muzzle;
    // Without this the shell field keeps its default; the launcher is the one kind that ejects no
    // case.
    if (feel.shell) weapon->shell = Resources::LoadPrefab(WeaponContent::kShell);
    weapon->shellAnchor = shellAnchor;
    weapon->muzzleFlash = MuzzleParticles(muzzle, feel.flashSize);
    weapon->audioSource = audio;
    weapon->shot = WeaponContent::ShotClips(kind);
    weapon->faction = Faction::Hero;
    weapon->damage.physical = stats.impact;
    weapon->damage.critChance = stats.critChance;
    weapon->damage.critDamage = stats.critDamage;
    weapon->damage.stoppingPower = stats.stoppingPower;
    weapon->meleeDamage = stats.melee;
    weapon->minrange = stats.minrange;
    weapon->range = stats.range;
    // The row gives a rate and the weapon takes its inverse, an interval: 5 becomes 0.2. A zero or
    // negative rate falls back to 1 rather than dividing by zero.
    weapon->fireRate = stats.fireRate > 0 ? 1 / stats.fireRate : 1;
    // Fractions are dropped but at least one round remains, so 0.5 becomes 1.
    weapon->ammoCapacity = std::max(1, static_cast<int>(std::floor(stats.ammo)));
    weapon->ammoType = AmmoOf(row.weaponType);
    // Integer division: a capacity of 30 warns at 7, and a capacity of 3 would give 0, so it is
    // raised to 1.
    weapon->lowAmmoThreshold = std::max(1, weapon->ammoCapacity / 4);
    weapon->projectileCount = std::max(1, stats.projectilesCount);
    weapon->projectileSpeed = feel.speed;
    weapon->cameraFX = true;
    weapon->flashIntensity = feel.flash;
    weapon->flashDuration = 0.08f;
    weapon->shakeMagnitude = Vector2(feel.shake, feel.shake * 0.5f);
    weapon->shakeFrequency = 15;
    weapon->shakeDuration = 0.15f;
    weapon->weaponType = row.weaponType;
    weapon->weaponRange = row.range;
    weapon->hudSprite = SpriteManager::GetSprite(row.shardType);

    auto* foley = root->AddComponent<WeaponFoley>();
    foley->weapon = weapon;
    foley->source = audio;
    foley->reload = WeaponContent::ReloadClip();
    return root;
}

// The catalogue row a default slot template looks like: the first of its class or slot.
const WeaponProto* RowFor(const std::vector<std::shared_ptr<WeaponProto>>& rows, WeaponTag tag) {
    // The whole list is searched for the class before slots are considered, so a later class match
    // beats an earlier slot match. The result points into the caller's rows and is valid only as
    // long as they are.
    for (const auto& row : rows)
        if (row && row->weaponType == tag) return row.get();
    for (const auto& row : rows)
        if (row && row->slotType == tag) return row.get();
    return nullptr;
}

} // namespace

void RegisterWeaponContent() {
    // Weapon builders load tracers and shells by path, so the effects must be registered before
    // the first weapon is built.
    WeaponContent::RegisterEffects();
    WeaponContent::RegisterDrops();

    const auto rows = WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels");
    for (const auto& row : rows) {
        if (!row) continue;
        const std::string name(EnumName(row->shardType));
        // The closure outlives this function, and rows with it, so it captures its own copy of the
        // row.
        const WeaponProto copy = *row;
        Resources::RegisterPrefab("Weapon/" + name, [copy, name] { return BuildBattleWeapon(copy, name); });
    }

    // The scene's default weapons, named after slot and class tags: the typical member of each.
    struct Default {
        const char* name;
        WeaponTag look;
    };
    // Several names may share a look: Sidearm and Pistol resolve to the same row and differ only
    // in the object's name and path.
    const Default defaults[] = {
        {"Sidearm", WeaponTag::Pistol},
        {"Primary", WeaponTag::Assault_Rifle},
        {"Special", WeaponTag::Sniper_Rifle},
        {"Short_Range", WeaponTag::Shotgun},
        {"Pistol", WeaponTag::Pistol},
        {"Revolver", WeaponTag::Revolver},
        {"SMG", WeaponTag::SMG},
        {"Shotgun", WeaponTag::Shotgun},
        {"Assault_Rifle", WeaponTag::Assault_Rifle},
        {"Sniper_Rifle", WeaponTag::Sniper_Rifle},
        {"Heavy", WeaponTag::Heavy},
    };
    for (const Default& d : defaults) {
        const WeaponProto* row = RowFor(rows, d.look);
        // A look with neither a class nor a slot match leaves its path unregistered.
        if (!row) continue;
        const WeaponProto copy = *row;
        const std::string name = d.name;
        Resources::RegisterPrefab(std::string("Combat/Weapons/") + d.name,
                                  [copy, name] { return BuildBattleWeapon(copy, name); });
    }
}

} // namespace Grimward
