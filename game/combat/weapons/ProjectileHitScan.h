#pragma once
#include "game/Prelude.h"

#include "game/combat/weapons/Projectile.h"

namespace Grimward {

// An instant ray: the hit is decided when it starts. Only colliders typed Enemy are hurt; a wall
// (or any other tagged collider nearer than the enemy) stops the shot.
class ProjectileHitScan : public Projectile {
public:
    static constexpr float kBackOffset = 2;

    // Where the shot ended (the impact point, or the end of its range); read by tracers.
    Vector3 endPoint() const { return m_endPoint; }
    bool hit() const { return m_hit; }

protected:
    void OnInit() override;

private:
    Vector3 m_endPoint;
    bool m_hit = false;
};

} // namespace Grimward
