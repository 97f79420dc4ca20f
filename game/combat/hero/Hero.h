#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/Target.h"

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

#include <memory>

namespace Grimward {

class CameraStates;
class ColliderInfo;
class Damageable;
class Enemy;
class HeroAudioManager;
class HeroRootMotion;
class HeroWeaponManager;
class WeaponSet;
struct Damage;
struct DropInfo;

// The player's soldier. Thin on purpose: input entry points only set animator parameters and the
// graph's states (scene-linked behaviours bound to this hero) do the work. Besides that it keeps
// the frame's target, pushes itself back on hits with stopping power, applies drops, and starts
// and ends the hero's side of a battle.
class Hero : public Behaviour {
public:
    Ref<HeroAudioManager> heroAudioManager;
    float slideSpeed = 0.0f;
    float slideSpeedDecay = 0.0f;
    float punchSpeed = 0.0f;
    float punchSpeedDecay = 0.0f;
    Ref<HeroWeaponManager> weaponManager;
    Ref<CameraStates> cameras;
    int energy = 999;
    int credits = 0;
    float colliderRadius = 1.0f;
    float meleeRange = 1.51f;
    Ref<ParticleSystem> SlideFX;
    Ref<ParticleSystem> MeleeFX;
    Ref<ParticleSystem> HealingFX;
    Target currentTarget;
    Ref<ColliderInfo> currentCover;
    Ref<Animator> m_animator;
    Ref<HeroRootMotion> rootMotion;
    bool controlsLocked = false;
    float slideDistance = 9.2f;
    float dodgeDistance = 2.5f;
    Event<const DropInfo&> onDropPicked;
    float m_noShootTime = 0.0f;
    bool m_shootPressed = false;
    bool disableBurstFire = false;
    Vector3 m_dodgeDirection;
    Ref<Enemy> knockedEnemy;
    Event<> onLoot;

    static constexpr float kTargetKeepDistance = 3.0f;
    static constexpr float kSlideMeleeDistance = 2.0f;
    static constexpr float kLevelEndStopDistance = 1.0f;

    Damageable* damageable();
    bool isDead();
    bool sliding() const;
    bool isKnockedDown() const;
    bool isGloryKill() const;
    bool inCover() const;
    bool runPressed() const;
    // Unit vector toward the path point 4 units behind the hero (away from the fight).
    Vector3 m_pushBackSafeDirection() const;

    void StartCombat(Vector3 position, const WeaponSet& weapons, bool infiniteAmmo, float startHealth,
                     bool invincible);
    void ShootPressed(bool state);
    void MeleePressed();
    void RunPressed(bool state);
    void DodgePressed();
    void SlidePressed();
    void Slide(Vector2 rawDirection);
    Vector3 GetDodgePosition() const { return m_dodgeDirection; }
    void UpdateTarget(bool includeCovers);
    bool CanMoveForward();
    bool EnemyAtMeleeRange() const;
    void DoMeleeDamage();
    void MeleeAttackFX();
    void SetSlideFxActive(bool active);
    void HighlightSlideTarget();
    void PickDrop(const DropInfo& drop);
    void TakeDamage(const Damage& damage);
    void Death();
    void Relax();
    void Revive();
    void Dispose();
    void Loot();
    void ResetPosition();
    void ForceStop();
    Routine ShootAutoEnd();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Turns the weapon arm so the muzzle line runs from the shoulder through the target's body.
    void AimWeaponArm();

    Ref<Damageable> m_damageable;
    bool m_subscribed = false;
};

// Builds the battle's hero (model, animator, root motion, weapons, health, touch input, audio)
// under `parent` and returns its Hero component.
Hero* BuildHero(Transform* parent);

} // namespace Grimward
