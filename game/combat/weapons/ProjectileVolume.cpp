/*
 * Turns trigger events into damage in proportion to the time since a body was last hurt. The map
 * holds that time for each body: enter and stay events read and renew it through DamageTarget, and
 * exit drops the entry.
 */
#include "game/combat/weapons/ProjectileVolume.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"

#include "engine/core/Time.h"

namespace Grimward {

Damageable* ProjectileVolume::TargetOf(Collider* other) const {
    ColliderInfo* info = InfoOf(other);
    if (!info) return nullptr;
    Damageable* target = info->damageable.get();
    if (!target || target->faction == m_faction) return nullptr;
    return target;
}

void ProjectileVolume::OnTriggerEnter(Collider* other) {
    if (!m_alive) return;
    Damageable* target = TargetOf(other);
    if (!target || target->dead) return;
    auto it = affectedTargetsDamageTime.find(target);
    // A body already listed, say through another of its colliders, gets no second first-contact
    // hit.
    if (it != affectedTargetsDamageTime.end() && it->second.target) return;
    affectedTargetsDamageTime[target] = Entry{target, Time::time - 1};
    DamageTarget(target);
}

void ProjectileVolume::OnTriggerStay(Collider* other) {
    if (Damageable* target = TargetOf(other)) DamageTarget(target);
}

void ProjectileVolume::OnTriggerExit(Collider* other) {
    if (!other) return;
    auto* info = other->GetComponent<ColliderInfo>();
    if (info && info->damageable) affectedTargetsDamageTime.erase(info->damageable.get());
}

void ProjectileVolume::DamageTarget(Damageable* target) {
    if (target->dead) {
        affectedTargetsDamageTime.erase(target);
        return;
    }
    const float now = Time::time;
    auto it = affectedTargetsDamageTime.find(target);
    // An entry whose body is gone belongs to an earlier object at the same address.
    if (it == affectedTargetsDamageTime.end() || !it->second.target)
        it = affectedTargetsDamageTime.insert_or_assign(target, Entry{target, now - 1}).first;
    const float since = it->second.time;
    it->second.time = now;
    // With a damage of 10, a new entry dated one second back gives 10, and a stay event 0.02 s
    // later gives 0.2. A second event at the same time gives 0, because the time was renewed
    // before this call.
    target->TakeDamage(m_damage * (now - since));
}

} // namespace Grimward
