#pragma once
#include "game/Prelude.h"

#include "game/combat/weapons/Projectile.h"

#include "engine/math/Vector3.h"

namespace Grimward {

// A bouncing body that explodes when its lifetime is over, hurting every Damageable in its range.
class ProjectileGrenade : public Projectile {
public:
    static constexpr float kFloor = 0.2f;
    static constexpr float kGravity = -20;

    std::shared_ptr<Prefab> explosion;
    float fullDamageDistance = 4;

    Vector3 velocity() const { return m_speedV3; }
    // Share of the damage a body at `distance` from the blast takes.
    float Falloff(float distance) const;
    void Blast();

protected:
    void OnInit() override;
    void Update() override;

private:
    Vector3 m_speedV3;
    bool m_exploded = false;
    bool m_started = false;
};

} // namespace Grimward
