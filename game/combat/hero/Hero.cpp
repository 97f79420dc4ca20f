/*
 * Turns inputs, damage and pickups into animator parameters, root-motion forces and weapon calls,
 * with the animator holding much of the hero's state. StartCombat prepares a battle by subscribing
 * to the Damageable, placing the hero and locking the controls; Dispose undoes the subscriptions.
 * While the hero lives, Update picks the target and derives from it whether the hero can move, and
 * LateUpdate clears the melee request and swings the weapon arm at that target. Run, dodge and
 * slide inputs are ignored while the controls are locked, but shoot and melee are not.
 */
#include "game/combat/hero/Hero.h"

#include "game/combat/hero/AnimatorExtension.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/DropInfo.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/HeroAudioManager.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/battle/Map.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/hero/SceneLinkedSMB.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/battle/ZVPath.h"
#include "game/combat/camera/CameraExt.h"
#include "game/combat/camera/CameraStates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Grimward {

namespace {

Map* BattleMap() {
    return BattleScene::ME ? BattleScene::ME->map.get() : nullptr;
}

Vector3 FlatDirection(Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    d.y = 0.0f;
    // Points that differ only in height give zero, since there is no horizontal direction to
    // normalise.
    return d.sqrMagnitude() > 0.0f ? d.normalized() : Vector3::zero;
}

} // namespace

void Hero::Awake() {
    m_animator = gameObject()->GetComponent<Animator>();
    rootMotion = gameObject()->GetComponent<HeroRootMotion>();
    currentTarget = Target(transform());
}

Damageable* Hero::damageable() {
    if (!m_damageable) m_damageable = gameObject()->GetComponent<Damageable>();
    return m_damageable.get();
}

bool Hero::isDead() {
    Damageable* d = damageable();
    return d && d->dead;
}

bool Hero::sliding() const {
    return rootMotion && rootMotion->slide;
}

// Read back from the animator, so without one the hero counts as not knocked down; the next three
// flags work the same way.
bool Hero::isKnockedDown() const {
    return m_animator && m_animator->GetBool("IsKnockedDown");
}

bool Hero::isGloryKill() const {
    return m_animator && m_animator->GetBool("IsGloryKill");
}

bool Hero::inCover() const {
    return m_animator && m_animator->GetBool("IsInCover");
}

bool Hero::runPressed() const {
    return m_animator && m_animator->GetBool("Run");
}

// A push follows the path backward instead of the hero's back, which could point off it. Without a
// path, straight back is all that is left.
Vector3 Hero::m_pushBackSafeDirection() const {
    Map* map = BattleMap();
    if (!map || !map->path) return -transform()->forward();
    return FlatDirection(transform()->position(), map->path->GetPathPointBackward(transform()->position()));
}

void Hero::StartCombat(Vector3 position, const WeaponSet& weapons, bool infiniteAmmo, float startHealth,
                       bool invincible) {
    if (Damageable* health = damageable()) {
        health->Init(1.0f);
        // StartCombat may run again without a Dispose; a second subscription would handle each hit
        // twice.
        if (!m_subscribed) {
            health->onTakeDamage.Add(this, &Hero::TakeDamage);
            health->onDeath.Add(this, &Hero::Death);
            m_subscribed = true;
        }
        health->invincible = invincible;
        // A slide that was cut short in the last battle must not leave the hero untouchable.
        health->ignoreDamage = false;
        // Zero or less keeps the health that Init set.
        if (startHealth > 0.0f) health->SetHealth(startHealth);
    }
    transform()->SetPositionAndRotation(position, Quaternion::identity);
    SceneLinkedSMB<Hero>::Initialise(m_animator.get(), this);
    if (rootMotion) rootMotion->Reset();
    if (weaponManager) {
        weaponManager->Init(weapons);
        if (infiniteAmmo) weaponManager->EnableInfiniteAmmo();
    }
    if (cameras) cameras->Init();
    controlsLocked = true;
    UpdateTarget(false);
    energy = 999;
    credits = 0;
}

void Hero::ShootPressed(bool state) {
    m_shootPressed = state;
    if (m_animator) m_animator->SetBool("Shoot", state);
}

// Requests a strike for this frame: LateUpdate clears Melee again. Shoot is dropped so that the
// two are not asked for together.
void Hero::MeleePressed() {
    if (!m_animator) return;
    m_animator->SetBool("Shoot", false);
    m_animator->SetBool("Melee", true);
}

void Hero::RunPressed(bool state) {
    // A release is ignored under the lock as well, so callers must release before locking.
    if (controlsLocked || !m_animator) return;
    m_animator->SetBool("Run", state);
}

void Hero::DodgePressed() {
    if (controlsLocked) return;
    // A plain dodge request has no swipe to aim it: dodge along the facing, never to a stale point.
    m_dodgeDirection = transform()->position() + transform()->forward() * dodgeDistance;
    AnimatorExtension::SetTriggerTwoFrames(m_animator.get(), "Dodge", this);
}

void Hero::SlidePressed() {
    if (controlsLocked) return;
    Map* map = BattleMap();
    if (!map) return;
    if (map->DistanceToLevelEnd(transform()->position()) < slideDistance) return;
    const Target target = map->GetTarget(transform(), true, slideDistance);
    if (target.isEnemy() && target.distance() < kSlideMeleeDistance) {
        m_animator->SetTrigger("SlideMelee");
        // Outcomes left over from an earlier strike must not be taken for the result of this one.
        m_animator->ResetTrigger("EnemyWasKnockedDown");
        m_animator->ResetTrigger("KnockedTargetDead");
    } else {
        AnimatorExtension::SetTriggerTwoFrames(m_animator.get(), "Slide", this);
    }
}

// Sorts a swipe by its larger part. (0.2, 0.9) has y above x and slides; (0.9, -0.3) has 0.9 above
// 0.3 and dodges toward the nearest path point; (0.1, -0.8) has 0.1 below 0.8 and dodges back
// along the path. Left and right are treated alike because x is made absolute.
void Hero::Slide(Vector2 rawDirection) {
    if (controlsLocked) return;
    Map* map = BattleMap();
    if (!map || !map->path) return;
    const float x = std::fabs(rawDirection.x);
    const float y = rawDirection.y;
    if (y > x) {
        SlidePressed();
        return;
    }
    const Vector3 here = transform()->position();
    const Vector3 toward =
        x > -y ? map->path->GetNearestPathPoint(here) : map->path->GetPathPointBackward(here);
    // A world position despite the name: dodgeDistance from here toward the path point, or here
    // itself when the two coincide.
    m_dodgeDirection = here + FlatDirection(here, toward) * dodgeDistance;
    AnimatorExtension::SetTriggerTwoFrames(m_animator.get(), "Dodge", this);
}

void Hero::UpdateTarget(bool includeCovers) {
    Map* map = BattleMap();
    if (!map) {
        currentTarget = Target(transform());
        return;
    }
    // A close enemy is kept without a new search, so the target does not flip between bodies at
    // short range.
    if (currentTarget.isEnemy() && currentTarget.distance() < kTargetKeepDistance) return;
    currentTarget = map->GetTarget(transform(), includeCovers, slideDistance);
}

bool Hero::CanMoveForward() {
    if (currentTarget.isEnemy() && currentTarget.distance() < colliderRadius) return false;
    Map* map = BattleMap();
    if (map && map->DistanceToLevelEnd(transform()->position()) < kLevelEndStopDistance) return false;
    return true;
}

bool Hero::EnemyAtMeleeRange() const {
    return currentTarget.isEnemy() && currentTarget.distance() < meleeRange;
}

void Hero::DoMeleeDamage() {
    if (!EnemyAtMeleeRange() || !weaponManager) return;
    Enemy* enemy = currentTarget.enemy.get();
    // Compared across the strike, so only the blow that causes the knockdown sets the trigger and
    // knockedEnemy, not later hits on a body already down.
    const bool wasKnockedDown = enemy->isKnockedDown();
    weaponManager->DoMeleeAttack(enemy);
    if (!wasKnockedDown && enemy->isKnockedDown()) {
        m_animator->SetTrigger("EnemyWasKnockedDown");
        knockedEnemy = enemy;
    }
}

void Hero::MeleeAttackFX() {
    if (MeleeFX) MeleeFX->Play();
}

void Hero::SetSlideFxActive(bool active) {
    if (active && SlideFX) SlideFX->Play();
}

void Hero::HighlightSlideTarget() {
    Map* map = BattleMap();
    if (!map) return;
    // The same search as SlidePressed, so the highlight matches what a slide would consider.
    const Target target = map->GetTarget(transform(), true, slideDistance);
    if (target.distance() < slideDistance) target.Highlight();
}

void Hero::PickDrop(const DropInfo& drop) {
    if (heroAudioManager) heroAudioManager->CollectDrop();
    switch (drop.type) {
    case DropType::Health:
        if (Damageable* health = damageable()) health->Heal(drop.value);
        if (HealingFX) HealingFX->Play();
        break;
    case DropType::Ammo:
        if (weaponManager) weaponManager->AddAmmo(drop.ammoType, drop.amount);
        break;
    case DropType::Credits:
        credits += drop.amount;
        break;
    case DropType::Energy:
        energy += drop.amount;
        break;
    default:
        break;
    }
    // Raised last, so listeners read health, ammo, credits and energy with the drop already
    // applied.
    onDropPicked.Invoke(drop);
}

void Hero::TakeDamage(const Damage& damage) {
    CameraExt::Shake(Camera::main(), 1.5f, 6.0f, 1.0f);
    // Every hit shakes the camera; only one with stopping power, on a hero not already down,
    // pushes back.
    if (damage.stoppingPower <= 0.0f || isKnockedDown() || !rootMotion) return;
    rootMotion->StopSlide();
    if (m_animator) m_animator->SetTrigger("Pushed");
    Vector3 force = m_pushBackSafeDirection() * damage.stoppingPower;
    force.y = 0.0f;
    rootMotion->m_force = force;
    // Restarts the push, so a new hit replaces one still in progress instead of adding to it.
    rootMotion->m_forceTime = 0.0f;
}

void Hero::Death() {
    ShootPressed(false);
    RunPressed(false);
    if (m_animator) m_animator->SetBool("Dead", true);
    if (BattleScene::ME) BattleScene::ME->MissionFailed();
}

void Hero::Relax() {
    ShootPressed(false);
    RunPressed(false);
    // Comes last, because RunPressed would ignore the release once locked.
    controlsLocked = true;
    if (m_animator) m_animator->SetTrigger("LevelCompleted");
}

void Hero::Revive() {
    if (m_animator) m_animator->SetBool("Dead", false);
}

void Hero::Dispose() {
    ShootPressed(false);
    RunPressed(false);
    if (cameras) cameras->DisableOverride();
    if (Damageable* health = damageable(); health && m_subscribed) {
        health->onTakeDamage.Remove(this, &Hero::TakeDamage);
        health->onDeath.Remove(this, &Hero::Death);
        m_subscribed = false;
    }
    if (weaponManager) weaponManager->Dispose();
}

void Hero::Loot() {
    RunPressed(false);
    onLoot.Invoke();
}

void Hero::ResetPosition() {
    transform()->SetPosition(Vector3::zero);
}

void Hero::ForceStop() {
    RunPressed(false);
    if (auto* touch = gameObject()->GetComponent<TouchInput>()) touch->Reset();
    if (rootMotion) rootMotion->StopSlide();
    if (m_animator) m_animator->Play("Idle", -1, Random::Range(0.0f, 1.0f));
}

Routine Hero::ShootAutoEnd() {
    co_await Wait::Frame();
    m_shootPressed = false;
    if (m_animator) {
        m_animator->SetBool("Shoot", false);
        m_animator->SetBool("Melee", false);
    }
}

void Hero::Update() {
    if (isDead()) return;
    UpdateTarget(false);
    m_noShootTime += Time::deltaTime;
    RangedWeapon* weapon = weaponManager ? weaponManager->currentWeapon() : nullptr;
    // Stays at zero while the trigger is held or the weapon cools down, then grows: three frames
    // of 0.02 s give 0.06.
    if (m_shootPressed || (weapon && !weapon->cooldownEnded())) m_noShootTime = 0.0f;
    if (!m_animator) return;
    m_animator->SetFloat("NoShootTime", m_noShootTime);
    const bool canMove = CanMoveForward();
    m_animator->SetBool("CanMoveForward", canMove);
    if (rootMotion) rootMotion->canMove = canMove;
}

void Hero::LateUpdate() {
    if (m_animator) m_animator->SetBool("Melee", false);
    AimWeaponArm();
}

void Hero::AimWeaponArm() {
    // The shoot pose holds the gun level at shoulder height, which passes over low bodies (a hound
    // is about a metre tall) and, point-blank, puts the muzzle past the body. Swinging the arm from
    // the shoulder keeps the muzzle on the line to the body; the shot's ray starts behind the muzzle,
    // so it still meets a body the barrel reaches into. The pose stays until the next frame's shot.
    if (!m_animator || !weaponManager || !currentTarget.isEnemy()) return;
    static const int kShoot = Animator::StringToHash("Shoot");
    // Blending into Shoot counts too, so the arm is on target before the state is fully entered.
    const bool shooting =
        m_animator->GetCurrentAnimatorStateInfo(0).shortNameHash == kShoot ||
        (m_animator->IsInTransition(0) && m_animator->GetNextAnimatorStateInfo(0).shortNameHash == kShoot);
    if (!shooting) return;
    RangedWeapon* weapon = weaponManager->currentWeapon();
    Transform* hand = weaponManager->hand.get();
    Transform* arm = hand ? hand->parent() : nullptr;
    if (!weapon || !arm) return;
    const Transform* muzzle = weapon->projectileAnchor ? weapon->projectileAnchor.get() : weapon->transform();
    Enemy* enemy = currentTarget.enemy.get();
    // Without an enabled collider, one unit above the enemy's origin stands in for the body's
    // centre.
    Collider* body = enemy->damageable ? enemy->damageable->collider.get() : nullptr;
    const Vector3 aimPoint =
        body && body->enabled() ? body->bounds().center : enemy->transform()->position() + Vector3::up;
    const Vector3 toTarget = aimPoint - arm->position();
    // Under 0.01 units (the root of 1e-4) the direction means nothing and the arm is left alone.
    if (toTarget.sqrMagnitude() < 1e-4f) return;
    // The turn from the muzzle's direction to the target line is a world rotation, so it
    // multiplies on the left. A level muzzle and a target 20 degrees below the shoulder tilt the
    // arm down by 20 degrees, and the hand follows as its child.
    const Quaternion swing = Quaternion::FromToRotation(muzzle->forward(), toTarget.normalized());
    arm->SetRotation(swing * arm->rotation());
}

} // namespace Grimward
