#include "game/combat/weapons/ProjectileGrenade.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <vector>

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
    return 1 - Mathf::Clamp01((distance - fullDamageDistance) / m_range);
}

void ProjectileGrenade::Blast() {
    if (m_exploded) return;
    m_exploded = true;
    const Vector3 centre = transform()->position();
    if (explosion) Instantiate(explosion, centre, transform()->rotation());
    // A body with several colliders in the sphere is still hurt once. The physics query lists them
    // in its own tree order, which follows memory layout: nearest first keeps a seeded run repeatable
    // (every hit draws its critical roll).
    struct Hurt {
        Ref<Damageable> body; // a hit can destroy a body the list still holds
        float distance;
    };
    std::vector<Hurt> hurt;
    for (Collider* collider :
         Physics::OverlapSphere(centre, m_range, Physics::AllLayers, QueryTriggerInteraction::Collide)) {
        Damageable* body = collider->GetComponent<Damageable>();
        if (!body) {
            auto* info = collider->GetComponent<ColliderInfo>();
            body = info ? info->damageable.get() : nullptr;
        }
        if (!body ||
            std::any_of(hurt.begin(), hurt.end(), [body](const Hurt& h) { return h.body.get() == body; }))
            continue;
        hurt.push_back({body, Vector3::Distance(centre, body->transform()->position())});
    }
    std::sort(hurt.begin(), hurt.end(), [](const Hurt& a, const Hurt& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.body->GetInstanceID() < b.body->GetInstanceID();
    });
    for (const Hurt& h : hurt)
        if (Damageable* body = h.body.get()) body->TakeDamage(m_damage * Falloff(h.distance));
    m_alive = false;
    Destroy(gameObject());
}

} // namespace Grimward
