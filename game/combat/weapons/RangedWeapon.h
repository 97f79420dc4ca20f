#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponTag.h"
#include "game/combat/battle/Damage.h"
#include "game/combat/battle/DropInfo.h"
#include "game/combat/battle/Faction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Prefab;
class Sprite;
} // namespace engine

namespace Grimward {

class Enemy;
class Projectile;
class Weapon;

enum class ProjectileSpace { Weapon = 0, World = 1 };

// The weapon that fires in battle, for the hero (set up from an arsenal weapon's stats) and for
// every enemy (set up from a damage scale). A shot creates projectiles that carry its Damage.
class RangedWeapon : public Behaviour {
public:
    using Callback = std::function<void()>;

    // Editor-set (template) fields.
    std::shared_ptr<Prefab> prewarmFX;
    std::shared_ptr<Prefab> Projectile; // each shot's projectile template
    Ref<Transform> projectileAnchor;    // the muzzle
    std::shared_ptr<Prefab> shell;
    Ref<Transform> shellAnchor;
    Ref<ParticleSystem> muzzleFlash;
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<AudioClip>> shot;
    std::shared_ptr<AudioClip> tail;
    Grimward::Faction faction = Grimward::Faction::Hero;
    float prewarmTime = 0;
    float shootingTime = 0;
    Damage damage;
    float damageBonus = 1;
    float criticalChance = 0;
    float criticalChanceBonus = 0; // fractions: 0.1 = +10 points
    float criticalDamage = 0;
    float criticalDamageBonus = 0;
    float minrange = 0;
    float range = 0;
    float accuracy = 0;      // degrees of largest deviation about each of two axes
    float accuracyBonus = 1; // spread multiplier
    float fireRate = 0;      // seconds between shots
    float fireRateBonus = 1; // interval = fireRate / (1 + fireRateBonus); both set-ups put 0
    int handlingSpeed = 0;
    bool raycastEnemyBeforeShoot = false;
    float m_damageScale = 1;
    Grimward::AmmoType ammoType = Grimward::AmmoType::ammo1;
    bool infiniteAmmo = false;
    int ammoCapacity = 0;
    float ammoCapacityBonus = 0;
    int lowAmmoThreshold = 0;
    ProjectileSpace projectileSpace = ProjectileSpace::World;
    int projectileCount = 1;
    float projectileSpeed = 100;
    bool cameraFX = false;
    float flashIntensity = 2;
    float flashDuration = 0.2f;
    Vector2 shakeMagnitude{1, 0.5f};
    float shakeFrequency = 15;
    float shakeDuration = 0.2f;

    // Run-time state.
    bool infiniteTotalAmmo = true;
    int totalAmmo = 0; // the reserve
    int ammo = 0;      // the clip
    std::shared_ptr<Sprite> hudSprite; // the HUD icon of a weapon not made from the arsenal
    float prewarmEndTime = 0;
    float shootingEndTime = 0;
    float nextFireTime = 0;
    float heroSpeedMultiplier = 1;
    float meleeDamage = 0;
    WeaponTag weaponType = WeaponTag::Pistol;
    WeaponTag weaponRange = WeaponTag::Short_Range;

    static constexpr float kRaycastBackOffset = 3;
    static constexpr float kShellLifetime = 1;
    static constexpr float kMaxSpread = 20;

    // Set-up of a hero weapon from an arsenal weapon's current stats.
    void Init(std::shared_ptr<Weapon> weapon);
    // Set-up of an enemy weapon (and of the scene's default weapons).
    void Init(float damageScale);
    void EnableLimitedAmmo(int totalAmmo);
    void Reload();
    void AddAmmo(int value);

    void AddCriticalChanceBonus(float f) { criticalChanceBonus += f; }
    void AddCriticalDamageBonus(float f) { criticalDamageBonus += f; }
    void AddAmmoCapacityBonus(float f) { ammoCapacityBonus += f; }
    void AddFireRateBonus(float f) { fireRateBonus += f; }
    void AddAccuracyBonus(float f) { accuracyBonus += f; }
    void AddDamageBonus(float f) { damageBonus += f; }

    // The trigger: true when a shot started.
    virtual bool Fire(Callback onFireComplete);
    bool Fire(float damageScale, Callback onFireComplete);
    bool Fire(float damageScale) { return Fire(damageScale, Callback{}); }
    void CancelFire();
    void DoMeleeAttack(Enemy* enemy, const Vector3& force);
    bool RaycastEnemy() const;

    // The damage one projectile of the next shot carries (bonuses, scale and the weapon's forward).
    Damage ShotDamage() const;

    // Derived values.
    const std::shared_ptr<Weapon>& weapon() const { return m_weapon; }
    int maxAmmo() const;
    bool noAmmo() const { return ammo == 0; }
    bool lowAmmo() const { return ammo <= lowAmmoThreshold; }
    int remainingAmmo() const { return ammo + totalAmmo; }
    bool completelyOutOfAmmo() const { return ammo <= 0 && totalAmmo <= 0 && !infiniteTotalAmmo; }
    bool canBeReloaded() const { return ammo < maxAmmo() && totalAmmo > 0 && !infiniteTotalAmmo; }
    bool prewarmEnded() const;
    bool shootingEnded() const;
    bool cooldownEnded() const;
    bool ready() const { return cooldownEnded() && (ammo > 0 || infiniteAmmo); }
    float fireInterval() const { return fireRate / (fireRateBonus + 1); }
    float dps() const;
    Grimward::Projectile* lastProjectile() const;

protected:
    Routine ShotRoutine(Callback onFireComplete);

private:
    void SpawnProjectile();
    void EjectShell();

    std::shared_ptr<Weapon> m_weapon;
    Ref<Grimward::Projectile> m_lastProjectile;
    Ref<GameObject> m_prewarmInstance;
};

} // namespace Grimward
