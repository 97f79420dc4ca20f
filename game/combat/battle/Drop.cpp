/*
 * Runs a drop through chained coroutines: Jump throws it up and lets it fall, then starts Linger
 * or PickUp. OnTriggerEnter records the first hero that touches it, and spawned tells whether the
 * jump is over and the flight may begin. Linger and PickUp both end by destroying the object.
 * immortal has to be set before Init, which picks the lifespan Linger waits for.
 */
#include "game/combat/battle/Drop.h"

#include "game/combat/battle/BattleConstants.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/camera/CameraExt.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace Grimward {

namespace {
constexpr float kPickShakeMagnitude = 1, kPickShakeFrequency = 3, kPickShakeDuration = 1;
constexpr float kHeroCentreHeight = 1;
} // namespace

void Drop::Init(const DropInfo& info) {
    drop = info;
    lifespan = immortal ? kImmortalLifespan
                        : Random::Range(BattleConstants::dropMinLifespan, BattleConstants::dropMaxLifespan);
}

void Drop::Start() {
    if (!collider) collider = GetComponent<Collider>();
    StartCoroutine(Jump());
}

void Drop::Update() {
    transform()->Rotate(Vector3::up, kTurnPerFrame, Space::Self);
}

Routine Drop::Jump() {
    m_velocity = Vector3(Random::Range(-3.0f, 3.0f), Random::Range(3.0f, 5.0f), Random::Range(-3.0f, 3.0f));
    // A drop placed at or below kLandHeight skips the jump and counts as landed at once.
    while (transform()->position().y > kLandHeight) {
        transform()->SetPosition(transform()->position() + m_velocity * Time::deltaTime);
        m_velocity += Vector3(0, kGravity, 0) * Time::deltaTime;
        co_await Wait::Frame();
    }
    spawned = true;
    // A touch during the jump only recorded the hero; the flight starts once landed.
    if (hero)
        StartCoroutine(PickUp());
    else
        StartCoroutine(Linger());
}

Routine Drop::Linger() {
    for (float waited = 0; waited < lifespan; waited += Time::deltaTime) co_await Wait::Frame();
    for (float factor = 1; factor > 0.1f; factor -= kShrinkStep) {
        // The factor multiplies a scale that is already reduced, so the shrinking speeds up: 1,
        // then 0.95, then 0.95 * 0.9 = 0.855.
        transform()->SetLocalScale(transform()->localScale() * factor);
        co_await Wait::Frame();
    }
    Destroy(gameObject());
}

void Drop::OnTriggerEnter(Collider* other) {
    if (hero || !other) return;
    Hero* toucher = other->GetComponentInParent<Hero>();
    if (!toucher) return;
    hero = toucher;
    if (collider) Destroy(collider.get());
    if (spawned) {
        // Ends Linger, which would otherwise shrink and destroy the drop in mid-flight.
        StopAllCoroutines();
        StartCoroutine(PickUp());
    }
}

Routine Drop::PickUp() {
    float speed = 0;
    bool arrived = false;
    Vector3 previous;
    for (;;) {
        if (!hero) break; // the hero left the battle mid-flight
        // Set by the previous pass, so the drop makes its last step and waits a frame before it is
        // handed over.
        if (arrived) {
            CameraExt::Shake(Camera::main(), kPickShakeMagnitude, kPickShakeFrequency, kPickShakeDuration);
            hero->PickDrop(drop);
            break;
        }
        const Vector3 heroPosition = hero->transform()->position();
        const Vector3 position = transform()->position();
        // The aim is 1.35 above the hero by default, while arrival is measured from 1 above. A
        // drop exactly on the aim point is still 0.35 away, so there the turn-back test ends the
        // flight.
        const Vector3 direction = (heroPosition + Vector3::up * m_pickHeight - position).normalized();
        // Close enough, or this step would turn back: it overshot last time.
        arrived =
            Vector3::Distance(position, heroPosition + Vector3::up * kHeroCentreHeight) < kArriveDistance ||
            Vector3::Dot(direction, previous) < 0;
        previous = direction;
        transform()->SetPosition(position + direction * speed * Time::deltaTime);
        speed += kFlyAcceleration * Time::deltaTime;
        co_await Wait::Frame();
    }
    Destroy(gameObject());
}

} // namespace Grimward
