#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Grimward {

class Target;

// Moves and turns the hero in the animator's root-motion callback: the clips only animate the body.
// States talk to it in a small vocabulary: a run direction, a rotation to turn toward, a position
// and rotation to blend into over the current transition, an immediate placement, a decaying push
// and a slide along `slideCurve`.
class HeroRootMotion : public Behaviour {
public:
    bool canMove = true;
    float baseSpeed = 1.0f;
    float m_movespeedBonus = 0.0f;
    float m_weaponSpeedMultiplier = 1.0f;
    Ref<Animator> m_animator;
    Vector3 m_targetPosition;
    Quaternion m_initRotation;
    Quaternion m_targetRotation;
    bool m_immediateUpdate = false;
    bool m_translationSync = false;
    bool m_rotationSync = false;
    Vector3 m_moveDirection = Vector3::forward;
    Vector3 m_force;
    float m_forceTime = 0.0f;
    Event<> onSlideStarted;
    bool slide = false;
    AnimationCurve slideCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float slideMaxDistance = 1.0f;
    float slideDuration = 1.0f;
    float slideRemainingDistance = 0.0f;

    float finalSpeed() const { return baseSpeed * m_weaponSpeedMultiplier + m_movespeedBonus; }
    Vector3 moveDirection() const { return m_moveDirection; }

    void Reset();
    void SetMoveSpeed();
    void AddMovespeedBonus(float value);
    void ApplyWeaponSpeedMultiplier(float value);
    void SetLookDirection(Vector3 direction);
    void SetLookRotation(Quaternion rotation);
    void SetMoveDirection(Vector3 direction);
    void SetTransform(Vector3 position, Vector3 direction);
    void TranslateWhileTransition(Vector3 position);
    void RotateWhileTransition(Quaternion rotation);
    void AddForce(Vector3 force);
    void Slide(const Target& target);
    Routine DoSlide(Target target);
    float FindStartingTime(float x) const;
    void StopSlide();
    // The body's radius (its capsule's), kept off the enemies' bodies.
    float bodyRadius() const;

    void OnAnimatorMove() override;

protected:
    void Awake() override;

private:
    Vector3 HoldOffEnemies(const Vector3& from, const Vector3& to) const;
};

} // namespace Grimward
