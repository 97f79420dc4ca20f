/*
 * Holds small movement experiments whose steps are scaled by frame time, so their speeds are per
 * second. The speed ramp and the slide are coroutines that advance once a frame, and their stored
 * handles let a new run replace the old one. The looping and target-seeking movers record their
 * starting pose in Start, and Update measures from it. Autoplay moves nothing and only queries the
 * hero.
 */
#include "game/devtools/MovementBenches.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/weapons/RangedWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Grimward {

// ---- CharacterMover ----

void CharacterMover::Update() {
    transform()->Translate(transform()->forward() * currentSpeed * Time::deltaTime);
}

void CharacterMover::SetSpeed(float targetSpeed) {
    currentSpeed = targetSpeed;
}

void CharacterMover::SetSpeed(float targetSpeed, float time) {
    // Stops the earlier ramp so that two coroutines do not write currentSpeed in turn.
    if (m_ramp.isRunning()) StopCoroutine(m_ramp);
    m_ramp = StartCoroutine(Ramp(targetSpeed, time));
}

// Ramps from the speed held when it begins. From 0 to 10 over 1 second with 0.3 second frames it
// gives 0, 3, 6 and 9, and the last line then sets 10. A time of zero or less skips the loop, and
// with it the division, and sets the target speed at once.
Routine CharacterMover::Ramp(float targetSpeed, float time) {
    const float from = currentSpeed;
    for (float t = 0; t < time; t += Time::deltaTime) {
        currentSpeed = Mathf::Lerp(from, targetSpeed, t / time);
        co_await Wait::Frame();
    }
    currentSpeed = targetSpeed;
}

// ---- SlideTest ----

void SlideTest::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) StartSlide();
}

void SlideTest::StartSlide() {
    if (m_slide.isRunning()) StopCoroutine(m_slide);
    m_slide = StartCoroutine(DoSlide());
}

// Tries curve times 0, 0.05 and so on up to 0.95; 1 itself is not sampled. The result is therefore
// approximate, to the nearest step.
float SlideTest::FindStartingTime(float distance) const {
    float best = 0, bestGap = INFINITY;
    for (int i = 0; i < kSamples; ++i) {
        const float t = i * (1.0f / kSamples);
        const float gap = std::fabs(slideCurve.Evaluate(t) - distance);
        if (gap < bestGap) {
            best = t;
            bestGap = gap;
        }
    }
    return best;
}

// The direction is fixed at the start, so a target that moves during the slide is not followed.
Routine SlideTest::DoSlide() {
    if (!target) co_return;
    const Vector3 to = target->position() - transform()->position();
    const float d = to.magnitude();
    float t = 0, offset = 0;
    // Within reach the slide starts part-way along the curve, so what is left of it ends on the target.
    if (d <= slideMaxDistance && slideMaxDistance > 0) {
        // With a maximum of 4 and a target 3 away, the slide starts where the curve is nearest to
        // 0.25, leaving about 0.75 of 4, or 3, to cover. Starting later on the curve also shortens
        // the slide in time.
        t = FindStartingTime((slideMaxDistance - d) / slideMaxDistance);
        offset = slideCurve.Evaluate(t);
    }
    // A target at distance zero gives no direction, and the check avoids dividing by zero.
    const Vector3 direction = d > 0 ? to / d : Vector3(0, 0, 0);
    float covered = 0;
    while (t < 1) {
        t += Time::deltaTime / slideDuration;
        const float now = (slideCurve.Evaluate(t) - offset) * slideMaxDistance;
        // Moves by the difference from the last frame's curve position, so the steps add up to the
        // curve's total whatever the frame rate.
        transform()->Translate(direction * (now - covered), Space::World);
        covered = now;
        co_await Wait::Frame();
    }
}

// ---- the prop movers ----

void FlyForward::Update() {
    transform()->Translate(Vector3(0, 0, 1) * speed * Time::deltaTime, Space::World);
}

void MoveToTarget::Start() {
    initPosition = transform()->position();
    initRotation = transform()->rotation();
}

void MoveToTarget::Update() {
    // Time counts even without a target, so one assigned late is met part-way or at once.
    value += speed * Time::deltaTime;
    if (!target) return;
    const float v = Mathf::Clamp01(value);
    // Interpolates from the stored start, not the current position, which keeps progress even. At
    // speed 2 the clamped value reaches 1 after half a second, and from then on the object sits on
    // the target.
    transform()->SetPosition(Vector3::Lerp(initPosition, target->position(), v));
    transform()->SetRotation(Quaternion::Slerp(initRotation, target->rotation(), v));
}

void MovementLoop::Start() {
    m_initPosition = transform()->localPosition();
}

void MovementLoop::Update() {
    transform()->SetPosition(transform()->position() + speed * Time::deltaTime);
    // Compares distances from the start, not directions. With a loop point 10 away, the object
    // jumps back in the first frame it is more than 10 away, and the overshoot is dropped.
    if (Vector3::Distance(m_initPosition, transform()->localPosition()) >
        Vector3::Distance(m_initPosition, loopPoint))
        transform()->SetLocalPosition(m_initPosition);
}

// ---- Autoplay ----

void Autoplay::Start() {
    m_hero = GetComponent<Hero>();
}

float Autoplay::targetDistance() const {
    return m_hero ? m_hero->currentTarget.distance() : 0;
}

// Returns 0 when the hero, its weapon manager or a weapon is missing. Without a hero the target
// distance is 0 too, and 0 > 0 keeps readyToShoot false.
float Autoplay::weaponRange() const {
    if (!m_hero || !m_hero->weaponManager) return 0;
    RangedWeapon* w = m_hero->weaponManager->currentWeapon();
    return w ? w->range : 0;
}

void Autoplay::Update() {
    // The probe only reads; what it would decide was never settled.
    (void)readyToShoot();
}

} // namespace Grimward
