#pragma once
#include "game/Prelude.h"

#include "game/combat/weapons/Projectile.h"

namespace Grimward {

// A physics body pushed once at start; hurts the other side's Damageables it touches, stops at walls.
class ProjectileRigidbody : public Projectile {
public:
    void OnTriggerEnter(Collider* other) override;

protected:
    void OnInit() override {}
};

} // namespace Grimward
