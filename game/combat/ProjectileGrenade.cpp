/*
 * Flies a grenade under gravity, bounces it off a fixed floor height and blows it up once its time
 * has run out. OnInit must run first, as it sets the velocity from the facing and lets Update act.
 * Blast then hurts each body found in range, scaled by Falloff.
 */
#include "game/combat/ProjectileGrenade.h"

#include "game/combat/ColliderInfo.h"
#include "game/combat/Damageable.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <unordered_set>

namespace Grimward {

void ProjectileGrenade::OnInit() {
    m_speedV3 = transform()->forward() * m_speed;
    m_started = true;
}

void ProjectileGrenade::Update() {
    // Only a started grenade moves and explodes.
    if (m_exploded || !m_started) return;
    Vector3 position = transform()->position();
    if (position.y < kFloor) {
        // Lifted back to the floor before bouncing, so the next frame does not start below it; a
        // fall of -6 becomes a rise of 3.
        position.y = kFloor;
        m_speedV3 = Vector3(m_speedV3.x, -0.5f * m_speedV3.y, 0.6f * m_speedV3.z);
    }
    position += m_speedV3 * Time::deltaTime;
    transform()->SetPosition(position);
    m_speedV3 += Vector3(0, kGravity, 0) * Time::deltaTime;
    if (Time::time > m_dieTime) Blast();
}

float ProjectileGrenade::Falloff(float distance) const {
    if (m_range <= 0) return distance <= fullDamageDistance ? 1.0f : 0.0f;
    // With full damage up to 2 and a range of 5, a body at distance 4 takes 1 - 2/5 = 0.6 of the
    // damage.
    return 1 - Mathf::Clamp01((distance - fullDamageDistance) / m_range);
}

void ProjectileGrenade::Blast() {
    if (m_exploded) return;
    m_exploded = true;
    const Vector3 centre = transform()->position();
    if (explosion) Instantiate(explosion, centre, transform()->rotation());
    // A body with several colliders in the sphere is still hurt once.
    std::unordered_set<const Damageable*> hurt;
    for (Collider* collider :
         Physics::OverlapSphere(centre, m_range, Physics::AllLayers, QueryTriggerInteraction::Collide)) {
        Damageable* body = collider->GetComponent<Damageable>();
        if (!body) {
            // A collider without its own Damageable may name one through its ColliderInfo.
            auto* info = collider->GetComponent<ColliderInfo>();
            body = info ? info->damageable.get() : nullptr;
        }
        if (!body || !hurt.insert(body).second) continue;
        const float distance = Vector3::Distance(centre, body->transform()->position());
        body->TakeDamage(m_damage * Falloff(distance));
    }
    m_alive = false;
    Destroy(gameObject());
}

} // namespace Grimward
