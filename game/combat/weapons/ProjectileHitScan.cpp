#include "game/combat/weapons/ProjectileHitScan.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Grimward {

void ProjectileHitScan::OnInit() {
    const Vector3 forward = transform()->forward();
    const Vector3 start = transform()->position();
    m_endPoint = start + forward * m_range;
    m_hit = false;
    // From behind the muzzle, so a body pressed against the barrel is still hit. Triggers count:
    // hit boxes may be triggers; pick-ups sit on the layer that rays skip.
    const auto hits = Physics::RaycastAll(start - forward * kBackOffset, forward, m_range + kBackOffset,
                                          Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide);
    const RaycastHit* nearest = nullptr;
    ColliderInfo* nearestInfo = nullptr;
    for (const RaycastHit& hit : hits) {
        auto* info = hit.collider ? hit.collider->GetComponent<ColliderInfo>() : nullptr;
        if (!info) {
            Debug::LogError("Collider with no collider info was hit");
            return;
        }
        if (info->colliderType != ColliderType::Enemy && info->colliderType != ColliderType::Wall) continue;
        if (!nearest || hit.distance < nearest->distance) {
            nearest = &hit;
            nearestInfo = info;
        }
    }
    if (!nearest) return;
    m_hit = true;
    m_endPoint = nearest->point;
    if (nearestInfo->colliderType == ColliderType::Enemy && nearestInfo->damageable) {
        Damage hitDamage = m_damage;
        hitDamage.force = forward;
        nearestInfo->damageable->TakeDamage(hitDamage);
    }
    // The impact shows where the ray met the body, facing back along the normal.
    const Vector3 normal = nearest->normal.sqrMagnitude() > 0 ? nearest->normal : -forward;
    ImpactAt(nearest->point, Quaternion::LookRotation(normal));
}

} // namespace Grimward
