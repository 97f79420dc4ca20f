/*
 * Turns requests from the hero's states into one position and rotation per animator callback. The
 * setters only store goals, flags and the push; OnAnimatorMove reads them, so a request shows at
 * the next callback. An immediate placement wins over everything else, then come rotation, push,
 * run step and the blend into a target place. DoSlide is the exception: it runs as a coroutine,
 * writes the position itself and raises `slide` so that the callback leaves the position alone.
 */
#include "game/combat/hero/HeroRootMotion.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/Target.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

Quaternion Look(Vector3 direction) {
    const Vector3 flat = Flat(direction);
    // A direction that is zero or points straight up or down has no heading on the ground, so it
    // gives the identity rotation.
    if (flat.sqrMagnitude() < 1e-10f) return Quaternion::identity;
    return Quaternion::LookRotation(direction, Vector3::up);
}

} // namespace

void HeroRootMotion::Awake() {
    m_animator = gameObject()->GetComponent<Animator>();
    Reset();
}

void HeroRootMotion::Reset() {
    canMove = true;
    m_movespeedBonus = 0.0f;
    m_weaponSpeedMultiplier = 1.0f;
    // Must follow the two resets above, because it sends the speed computed from them to the
    // animator.
    SetMoveSpeed();
    m_targetRotation = transform()->rotation();
    m_moveDirection = transform()->forward();
}

void HeroRootMotion::SetMoveSpeed() {
    if (m_animator) m_animator->SetFloat("MoveSpeed", finalSpeed());
}

void HeroRootMotion::AddMovespeedBonus(float value) {
    m_movespeedBonus += value;
    SetMoveSpeed();
}

void HeroRootMotion::ApplyWeaponSpeedMultiplier(float value) {
    m_weaponSpeedMultiplier = value;
    SetMoveSpeed();
}

void HeroRootMotion::SetLookDirection(Vector3 direction) {
    if (direction.sqrMagnitude() < 1e-10f) return; // no direction: keep the current goal
    m_targetRotation = Quaternion::LookRotation(direction, Vector3::up);
}

void HeroRootMotion::SetLookRotation(Quaternion rotation) {
    m_targetRotation = rotation;
}

void HeroRootMotion::SetMoveDirection(Vector3 direction) {
    m_moveDirection = direction.normalized();
}

void HeroRootMotion::SetTransform(Vector3 position, Vector3 direction) {
    m_targetPosition = Flat(position);
    // With a zero direction the earlier rotation goal stays and is applied together with the new
    // position.
    if (direction.sqrMagnitude() > 1e-10f) m_targetRotation = Look(direction);
    m_immediateUpdate = true;
}

void HeroRootMotion::TranslateWhileTransition(Vector3 position) {
    m_targetPosition = Flat(position);
    m_translationSync = true;
    // A value left from an earlier blend, say 1, would put the hero at the target on the first
    // frame.
    if (m_animator) m_animator->SetFloat("TransitionTime", 0.0f);
}

void HeroRootMotion::RotateWhileTransition(Quaternion rotation) {
    // The blend runs from this fixed start; lerping from the live rotation would speed it up with
    // every frame.
    m_initRotation = transform()->rotation();
    m_targetRotation = rotation;
    m_rotationSync = true;
    if (m_animator) m_animator->SetFloat("TransitionTime", 0.0f);
}

// Replaces a push still in progress instead of adding to it. The push fades linearly to nothing
// over one second, and its vertical part is dropped.
void HeroRootMotion::AddForce(Vector3 force) {
    m_force = Flat(force);
    m_forceTime = 0.0f;
}

void HeroRootMotion::Slide(const Target& target) {
    StartCoroutine(DoSlide(target));
}

void HeroRootMotion::StopSlide() {
    StopAllCoroutines();
    // The stopped routine can no longer clear this flag itself, and while it is set OnAnimatorMove
    // skips running and pushes.
    slide = false;
}

// Inverts the slide curve by sampling it at 0, 0.05 and so on up to 0.95 and taking the time whose
// value lies closest to x.
float HeroRootMotion::FindStartingTime(float x) const {
    float best = 0.0f;
    float bestDistance = Mathf::Infinity;
    for (int i = 0; i < 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        const float d = std::fabs(slideCurve.Evaluate(t) - x);
        if (d < bestDistance) { // strict: the earlier time wins a tie
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

Routine HeroRootMotion::DoSlide(Target target) {
    onSlideStarted.Invoke();
    slide = true;
    float t = 0.0f;
    float travelled = 0.0f;
    const Vector3 direction = target.direction();
    float d = Vector3::Distance(transform()->position(), target.position());
    // Aim one unit short of an enemy's position.
    if (target.isEnemy()) d -= 1.0f;
    // A target nearer than the full slide starts part way along the curve, so the slide ends at
    // it. With a maximum of 10 and a distance of 6 on the linear curve, t starts at 0.4, travelled
    // at 4, and 6 remain.
    if (slideMaxDistance > d) {
        t = FindStartingTime((slideMaxDistance - d) / slideMaxDistance);
        travelled = slideCurve.Evaluate(t) * slideMaxDistance;
    }
    slideRemainingDistance = slideMaxDistance - travelled;
    const float duration = slideDuration > 0.0f ? slideDuration : 1.0f;
    for (;;) {
        if (t >= 1.0f) {
            slide = false;
            co_return;
        }
        t += Time::deltaTime / duration;
        // The step is the curve's total so far less what was already travelled. The planned step
        // is counted even when an enemy's body shortens the real one, so a blocked slide still
        // runs out on time.
        const float step = slideCurve.Evaluate(t) * slideMaxDistance - travelled;
        const Vector3 from = transform()->position();
        transform()->SetPosition(HoldOffEnemies(from, from + direction * step));
        travelled += step;
        slideRemainingDistance = slideMaxDistance - travelled;
        co_await Wait::Frame();
    }
}

float HeroRootMotion::bodyRadius() const {
    const auto* body = GetComponent<CapsuleCollider>();
    if (!body) return kDefaultBodyRadius;
    const Vector3 scale = transform()->lossyScale();
    // The wider horizontal scale counts: a radius of 0.5 under a scale of (2, 1, 3) gives 1.5.
    return body->radius * std::max(std::abs(scale.x), std::abs(scale.z));
}

Vector3 HeroRootMotion::HoldOffEnemies(const Vector3& from, const Vector3& to) const {
    // Running, pushes and slides stop at an enemy's body; the states' own placements (the finishing
    // move beside a knocked-down body) are theirs to make.
    const Map* map = BattleScene::ME ? BattleScene::ME->map.get() : nullptr;
    return map ? map->HoldOffEnemies(from, to, bodyRadius()) : to;
}

void HeroRootMotion::OnAnimatorMove() {
    Transform* t = transform();
    const float dt = Time::deltaTime;
    if (m_immediateUpdate) {
        m_immediateUpdate = false;
        t->SetPositionAndRotation(m_targetPosition, m_targetRotation);
        return;
    }
    const bool inTransition = m_animator && m_animator->IsInTransition(0);
    if (!m_rotationSync) {
        // Without a blend, each frame covers a share of the remaining turn: 16% at a frame time of
        // 0.02. The clamp keeps a long frame from turning past the goal.
        t->SetRotation(Quaternion::Lerp(t->rotation(), m_targetRotation, Mathf::Clamp01(dt * 8.0f)));
    } else if (inTransition) {
        const float k = m_animator->GetFloat("TransitionTime");
        t->SetRotation(Quaternion::Lerp(m_initRotation, m_targetRotation, Mathf::Clamp01(k)));
    } else {
        // Once the transition is over, land exactly on the goal and hand rotation back to the
        // easing above.
        t->SetRotation(m_targetRotation);
        m_rotationSync = false;
    }
    if (slide) return;

    Vector3 position = t->position();
    position += Vector3::Lerp(m_force, Vector3::zero, Mathf::Clamp01(m_forceTime)) * dt;
    m_forceTime += dt;
    if (canMove) {
        const float speed = m_animator ? m_animator->GetFloat("Speed") : 0.0f;
        position += m_moveDirection * (speed * finalSpeed() * dt);
    }
    // Comes before the blend below, so a blend into a target place is not stopped by an enemy's
    // body.
    position = HoldOffEnemies(t->position(), position);
    if (m_translationSync) {
        if (inTransition) {
            position = Vector3::Lerp(position, m_targetPosition, m_animator->GetFloat("TransitionTime"));
        } else {
            position = m_targetPosition;
            m_translationSync = false;
        }
    }
    t->SetPosition(position);
}

} // namespace Grimward
