#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Grimward {

class Hero;

// Moves along its forward axis at a speed that can be set at once or ramped over a time.
class CharacterMover : public Behaviour {
public:
    float currentSpeed = 0;

    void SetSpeed(float targetSpeed);
    void SetSpeed(float targetSpeed, float time);

protected:
    void Update() override;

private:
    Routine Ramp(float targetSpeed, float time);
    Coroutine m_ramp;
};

// Space slides towards the target along the authored curve, ending on it when it is within reach.
class SlideTest : public Behaviour {
public:
    static constexpr int kSamples = 20;
    AnimationCurve slideCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float slideMaxDistance = 1;
    float slideDuration = 1;
    Ref<Transform> target;

    // The sampled curve time whose value is nearest to the distance fraction; the first of equals.
    float FindStartingTime(float distance) const;
    void StartSlide();
    bool sliding() const { return m_slide.isRunning(); }

protected:
    void Update() override;

private:
    Routine DoSlide();
    Coroutine m_slide;
};

// Flies along the world's forward axis.
class FlyForward : public Behaviour {
public:
    float speed = 1;

protected:
    void Update() override;
};

// Closes in on the target over 1 / speed seconds, then follows it.
class MoveToTarget : public Behaviour {
public:
    Ref<Transform> target;
    float speed = 1;
    Vector3 initPosition;
    Quaternion initRotation;
    float value = 0;

protected:
    void Start() override;
    void Update() override;
};

// Drifts at a constant velocity and jumps back to its start once past the loop point.
class MovementLoop : public Behaviour {
public:
    Vector3 speed;
    Vector3 loopPoint;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 m_initPosition;
};

// Reads the hero's target distance and weapon range every frame; acts on neither.
class Autoplay : public Behaviour {
public:
    float targetDistance() const;
    float weaponRange() const;
    bool readyToShoot() const { return weaponRange() > targetDistance(); }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Hero> m_hero;
};

} // namespace Grimward
