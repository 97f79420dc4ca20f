/*
 * Runs a weapon's firing cycle and its ammunition. One of the two Init set-ups prepares the stats;
 * Fire then checks cooldown and clip, takes a round, sets the three end times that the state
 * queries read, and starts ShotRoutine. That coroutine waits out the prewarm, spawns projectiles
 * carrying ShotDamage, plays the effects and calls back. CancelFire stops it at whatever point it
 * has reached.
 */
#include "game/combat/weapons/RangedWeapon.h"

#include "game/arsenal/Weapon.h"
#include "game/combat/battle/BattleConstants.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/camera/CameraExt.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

constexpr float kMeleeFlashIntensity = 2, kMeleeFlashDuration = 1;

// Precision 10 or more is dead on; below it the spread grows, up to the cap.
float SpreadOf(float precision) {
    // Zero would divide by zero and a negative value would turn the formula negative, so both take
    // the widest spread.
    if (precision <= 0) return RangedWeapon::kMaxSpread;
    // Precision 5 gives (1 / 0.5 - 1) * 4 = 4 and precision 2 gives 16; precision 1 would give 36
    // and is capped at 20.
    return Mathf::Clamp((1 / (precision / 10) - 1) * 4, 0.0f, RangedWeapon::kMaxSpread);
}

} // namespace

// A null weapon is stored, but the stats of the previous set-up stay as they are.
void RangedWeapon::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    if (!m_weapon) return;
    const WeaponStats stats = m_weapon->GetStats();
    ammoCapacity = std::max(0, Mathf::FloorToInt(stats.ammo));
    damage.physical = stats.impact;
    damage.critChance = stats.critChance;
    damage.critDamage = stats.critDamage;
    meleeDamage = stats.melee;
    fireRate = 1 / stats.fireRate; // the stat is shots per second
    minrange = stats.minrange;
    range = stats.range;
    heroSpeedMultiplier = stats.speedMultiplier();
    accuracy = SpreadOf(stats.preceision);
    Reload();
    ammoCapacityBonus = 0;
    fireRateBonus = 0;
    accuracyBonus = 1;
    damageBonus = 1;
    m_damageScale = 1;
    handlingSpeed = m_weapon->handlingSpeed();
    weaponType = m_weapon->weaponType;
    weaponRange = m_weapon->range;
}

// Damage, fire rate and capacity keep their template values. The scale is held apart and
// multiplied in by ShotDamage, so the melee damage copied here is unscaled.
void RangedWeapon::Init(float damageScale) {
    ammoCapacityBonus = 0;
    fireRateBonus = 0;
    accuracyBonus = 1;
    damageBonus = 1;
    heroSpeedMultiplier = 1;
    m_damageScale = damageScale;
    ammo = ammoCapacity;
    meleeDamage = damage.physical;
}

int RangedWeapon::maxAmmo() const {
    // The bonus is a fraction of the capacity, rounded up to whole rounds: capacity 10 with bonus
    // 0.25 holds 10 + 3 = 13.
    return std::max(0, ammoCapacity + Mathf::CeilToInt(ammoCapacityBonus * static_cast<float>(ammoCapacity)));
}

void RangedWeapon::EnableLimitedAmmo(int total) {
    infiniteTotalAmmo = false;
    totalAmmo = std::max(0, total);
    // Reload pours the clip back into the reserve, so the clip is emptied first to make the total
    // exact: 30 rounds with a capacity of 12 become 12 in the clip and 18 in reserve.
    ammo = 0;
    Reload();
}

void RangedWeapon::Reload() {
    const int capacity = maxAmmo();
    if (infiniteTotalAmmo) {
        ammo = capacity;
        return;
    }
    // The clip goes back into the reserve and is refilled from it, so no round is made or lost.
    const int pool = std::max(0, totalAmmo) + std::max(0, ammo);
    // With 3 in the clip, 5 in reserve and a capacity of 12, the pool of 8 all goes into the clip
    // and the reserve drops to 0.
    ammo = std::min(pool, capacity);
    totalAmmo = pool - ammo;
}

void RangedWeapon::AddAmmo(int value) {
    // Only the clip changes: rounds above its capacity are dropped, not moved to the reserve, and
    // a negative value stops at 0.
    ammo = std::clamp(ammo + value, 0, maxAmmo());
}

bool RangedWeapon::prewarmEnded() const {
    return prewarmEndTime < Time::time;
}
bool RangedWeapon::shootingEnded() const {
    return shootingEndTime < Time::time;
}
bool RangedWeapon::cooldownEnded() const {
    return nextFireTime < Time::time;
}

// Counts one projectile per shot and no criticals: physical damage 20 at an interval of 0.5 s,
// with scale and bonus at 1, gives 40.
float RangedWeapon::dps() const {
    return damage.physical * m_damageScale * damageBonus / fireInterval();
}

Grimward::Projectile* RangedWeapon::lastProjectile() const {
    return m_lastProjectile.get();
}

bool RangedWeapon::Fire(float damageScale, Callback onFireComplete) {
    // The scale stays set for later calls that pass none, even when this shot is refused.
    m_damageScale = damageScale;
    return Fire(std::move(onFireComplete));
}

bool RangedWeapon::Fire(Callback onFireComplete) {
    const float now = Time::time;
    if (!(now > nextFireTime)) return false;
    if (ammo <= 0 && !infiniteAmmo) return false;
    // With infinite ammunition the round is never taken, so a cancelled shot cannot leave the
    // clip short (or a reload mid-shot leave it over capacity).
    if (!infiniteAmmo) ammo -= 1;
    prewarmEndTime = now + prewarmTime;
    shootingEndTime = now + prewarmTime + shootingTime;
    // The interval counts from the trigger, not from the end of the shot. With a prewarm of 0.3 s
    // and an interval of 1 s, projectiles leave after 0.3 s and the next trigger works once 1 s
    // has passed.
    nextFireTime = now + fireInterval();
    StartCoroutine(ShotRoutine(std::move(onFireComplete)));
    return true;
}

Damage RangedWeapon::ShotDamage() const {
    Damage shotDamage = damage * (damageBonus * m_damageScale);
    // The critical bonuses are added after the multiplication, so neither the damage bonus nor the
    // scale enlarges them.
    shotDamage.critChance += criticalChanceBonus * 100;
    shotDamage.critDamage += criticalDamageBonus * 100;
    shotDamage.force = transform()->forward();
    return shotDamage;
}

Routine RangedWeapon::ShotRoutine(Callback onFireComplete) {
    Transform* muzzle = projectileAnchor ? projectileAnchor.get() : transform();
    if (prewarmTime > 0) {
        if (prewarmFX) {
            GameObject* fx = Instantiate(prewarmFX, muzzle->position(), muzzle->rotation());
            if (fx) {
                fx->transform()->SetParent(muzzle, true);
                // Kept so that CancelFire can remove the effect while the shot is still warming
                // up.
                m_prewarmInstance = fx;
            }
        }
        while (Time::time < prewarmEndTime) co_await Wait::Frame();
    }
    // ShotDamage is worked out for each projectile at this point, so a bonus or scale changed
    // during the prewarm counts for the waiting shot.
    for (int i = 0; i < projectileCount; ++i) SpawnProjectile();
    if (shell) EjectShell();
    if (muzzleFlash) muzzleFlash->Play();
    if (cameraFX) {
        CameraExt::Shake(Camera::main(), shakeMagnitude, shakeFrequency, shakeDuration);
        CameraExt::Flash(Camera::main(), flashIntensity, flashDuration);
    }
    if (audioSource) {
        if (!shot.empty())
            audioSource->PlayOneShot(
                shot[static_cast<size_t>(Random::Range(0, static_cast<int>(shot.size())))]);
        if (tail) audioSource->PlayOneShot(tail);
    }
    // Reached only by a shot that ran to its end; one cancelled during the prewarm never calls
    // back.
    if (onFireComplete) onFireComplete();
}

void RangedWeapon::SpawnProjectile() {
    if (!Projectile) return;
    Transform* muzzle = projectileAnchor ? projectileAnchor.get() : transform();
    GameObject* go = Instantiate(Projectile, muzzle->position(), muzzle->rotation());
    if (!go) return;
    if (projectileSpace == ProjectileSpace::Weapon) go->transform()->SetParent(muzzle, true);
    auto* projectile = go->GetComponent<Grimward::Projectile>();
    m_lastProjectile = projectile;
    if (projectile) projectile->Init(faction, ShotDamage(), range, accuracy * accuracyBonus, projectileSpeed);
}

void RangedWeapon::EjectShell() {
    Transform* anchor = shellAnchor ? shellAnchor.get() : transform();
    GameObject* go = Instantiate(shell, anchor->position(), anchor->rotation());
    if (!go) return;
    // Scheduled before the body is looked up, so a shell without a Rigidbody is removed as well.
    Destroy(go, kShellLifetime);
    if (auto* body = go->GetComponent<Rigidbody>()) {
        const Vector3 push(static_cast<float>(Random::Range(120, 180)), 120, -90);
        body->AddRelativeForce(BattleConstants::ForceToImpulse(push), ForceMode::Impulse);
        const Vector3 spin(static_cast<float>(Random::Range(-400, 400)), 0, 0);
        body->AddRelativeTorque(BattleConstants::ForceToImpulse(spin), ForceMode::Impulse);
    }
}

// Stops a waiting shot and its prewarm effect. A round that Fire has taken is not given back.
void RangedWeapon::CancelFire() {
    StopAllCoroutines();
    if (m_prewarmInstance) Destroy(m_prewarmInstance.get());
    m_prewarmInstance = nullptr;
    if (projectileSpace == ProjectileSpace::Weapon && m_lastProjectile)
        Destroy(m_lastProjectile->gameObject());
    // Fire needs a time strictly later than this, so the weapon is ready again as soon as the
    // clock moves on.
    nextFireTime = Time::time;
}

void RangedWeapon::DoMeleeAttack(Enemy* enemy, const Vector3& force) {
    if (!enemy || !enemy->damageable) return;
    Damage blow;
    blow.melee = meleeDamage;
    blow.ammoDrop = true;
    blow.force = force;
    enemy->damageable->TakeDamage(blow);
    if (cameraFX) CameraExt::Flash(Camera::main(), kMeleeFlashIntensity, kMeleeFlashDuration);
}

bool RangedWeapon::RaycastEnemy() const {
    Transform* muzzle = projectileAnchor ? projectileAnchor.get() : transform();
    const Vector3 forward = muzzle->forward();
    // The start moves back and the length grows by the same amount, so the ray still ends at the
    // weapon's range: with range 20 it runs 23 units from 3 behind the muzzle.
    const auto hits = Physics::RaycastAll(muzzle->position() - forward * kRaycastBackOffset, forward,
                                          range + kRaycastBackOffset, Physics::DefaultRaycastLayers,
                                          QueryTriggerInteraction::Collide);
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : hits) {
        auto* info = hit.collider ? hit.collider->GetComponent<ColliderInfo>() : nullptr;
        // One untagged collider on the ray makes the answer false, even if an enemy was already
        // found.
        if (!info) {
            Debug::LogError("Collider with no collider info was hit");
            return false;
        }
        if (info->colliderType == ColliderType::Enemy && (!nearest || hit.distance < nearest->distance))
            nearest = &hit;
    }
    return nearest != nullptr;
}

} // namespace Grimward
