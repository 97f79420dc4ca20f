/*
 * Runs a projectile from launch to removal. Init stores its stats, pushes it forward and starts a
 * watch for range or age. Contacts deal damage and lead to an impact, and both the watch and the
 * impact end in Die, which lets the visuals fade before the object goes.
 */
#include "game/combat/weapons/Projectile.h"

#include "game/combat/battle/BattleConstants.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/render/PointLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Grimward {

namespace {
constexpr float kPushFactor = 40;
constexpr float kLightOff = 0.1f;
} // namespace

void Projectile::Init(Grimward::Faction faction, Damage damage, float range, float accuracy, float speed) {
    m_faction = faction;
    m_damage = damage;
    m_range = range;
    m_speed = speed;
    m_alive = true;
    m_dieTime = Time::time + lifetime;
    m_initialPosition = transform()->position();
    // Accuracy is a spread, so larger is wilder: 2 turns the shot by -2 to 2 on each axis. Both
    // turns must precede the push, which follows the resulting forward direction.
    transform()->Rotate(Vector3::up, Random::Range(-accuracy, accuracy), Space::Self);
    transform()->Rotate(Vector3::right, Random::Range(-accuracy, accuracy), Space::Self);
    m_rigidbody = GetComponent<Rigidbody>();
    if (m_rigidbody)
        m_rigidbody->AddForce(BattleConstants::ForceToImpulse(transform()->forward() * speed * kPushFactor),
                              ForceMode::Impulse);
    OnInit();
    // OnInit may already have ended the projectile, in which case no watch is needed.
    if (DestroyOn != ProjectileDestroyCondition::Never && !m_removing) StartCoroutine(Watch());
}

Routine Projectile::Watch() {
    for (;;) {
        if (IsTimeToDie()) {
            Die();
            co_return;
        }
        co_await Wait::Frame();
    }
}

bool Projectile::IsTimeToDie() const {
    switch (DestroyOn) {
    case ProjectileDestroyCondition::Range:
        return Vector3::Distance(m_initialPosition, transform()->position()) > m_range;
    case ProjectileDestroyCondition::Age:
        return Time::time > m_dieTime;
    case ProjectileDestroyCondition::Never:
        return false;
    }
    return false;
}

// Without a transform there is nowhere to place the hit effect, so the projectile just dies.
void Projectile::OnImpact(Transform* at) {
    if (at)
        ImpactAt(at->position(), at->rotation());
    else
        Die();
}

void Projectile::ImpactAt(const Vector3& position, const Quaternion& rotation) {
    if (HitFX) Instantiate(HitFX, position, rotation);
    Die();
}

void Projectile::Die() {
    // From here HandleContact ignores further hits, although the object may linger while its
    // effects fade.
    m_alive = false;
    // A second ending (the watch after an impact) has nothing left to do.
    if (m_removing) return;
    m_removing = true;
    // Later blocks overwrite the delay instead of adding to it, so any fading effect replaces the
    // trail's delay.
    float delay = 0;
    if (trail) {
        trail->emitting = false;
        delay = kTrailDelay;
    }
    if (particleSystem) {
        particleSystem->Stop();
        delay = kFadeDelay;
    }
    if (light) {
        StartCoroutine(FadeLight());
        delay = kFadeDelay;
    }
    if (pointLight) {
        pointLight->FlashAndFade(kLightFlash, kLightDecay);
        delay = kFadeDelay;
    }
    // The body goes at once, ahead of the delayed removal of the object.
    if (m_rigidbody) Destroy(m_rigidbody.get());
    m_rigidbody = nullptr;
    Destroy(gameObject(), delay);
}

Routine Projectile::FadeLight() {
    if (!light) co_return;
    light->intensity *= kLightFlash;
    // The light is checked again after each wait because it can vanish between frames.
    while (light && light->intensity > kLightOff) {
        co_await Wait::Frame();
        if (light) light->intensity *= kLightDecay;
    }
}

ColliderInfo* Projectile::InfoOf(Collider* other) {
    if (!other) return nullptr;
    auto* info = other->GetComponent<ColliderInfo>();
    if (!info) Debug::LogError("No ColliderInfo on collider " + other->gameObject()->name);
    return info;
}

// Walls stop the shot whatever its faction. A target of the same faction, or a collider without a
// damageable, is ignored and the projectile stays alive.
void Projectile::HandleContact(Collider* other) {
    if (!m_alive) return;
    ColliderInfo* info = InfoOf(other);
    if (!info) return;
    if (info->colliderType == ColliderType::Wall) {
        OnImpact(transform());
        return;
    }
    Damageable* target = info->damageable.get();
    if (!target || target->faction == m_faction) return;
    // Damage lands before the impact, which ends the projectile.
    target->TakeDamage(m_damage);
    OnImpact(transform());
}

} // namespace Grimward
