#pragma once
#include "game/Prelude.h"

#include "game/combat/weapons/Projectile.h"

#include <unordered_map>

namespace Grimward {

// A region that hurts what stays inside it: one second's worth at first contact, then the damage
// per second while the target stays.
class ProjectileVolume : public Projectile {
public:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    std::size_t targetCount() const { return affectedTargetsDamageTime.size(); }

protected:
    void OnInit() override { affectedTargetsDamageTime.clear(); }

private:
    Damageable* TargetOf(Collider* other) const;
    void DamageTarget(Damageable* target);

    // Keyed by the body; the Ref tells a destroyed body from a live one.
    struct Entry {
        Ref<Damageable> target;
        float time = 0;
    };
    std::unordered_map<const Damageable*, Entry> affectedTargetsDamageTime;
};

} // namespace Grimward
