#pragma once
#include "game/Prelude.h"

#include "game/combat/weapons/Projectile.h"

#include "engine/math/AnimationCurve.h"

namespace Grimward {

// An arc towards where the hero was last seen; lands at height 0 and may leave another projectile
// (a puddle, a blast) where it lands.
class ProjectileBallistic : public Projectile {
public:
    static constexpr float kTargetLead = 3;
    static constexpr float kMinApex = 0.1f, kMaxApex = 1;
    static constexpr float kApexDistance = 20;
    static constexpr float kOnHitRange = 5;

    AnimationCurve trajectory;
    std::shared_ptr<Prefab> OnHit;

    Vector3 targetPosition() const { return m_targetPosition; }
    float flightTime() const { return m_time; }

    void OnTriggerEnter(Collider* other) override;

    // The height curve of a flight from y0 over a distance d (exposed for tests and tools).
    static AnimationCurve BuildTrajectory(float y0, float distance);

protected:
    void OnInit() override;

private:
    Routine Flight();

    Vector3 m_targetPosition;
    float m_time = 0;
    float m_deltaTimeScale = 1;
};

} // namespace Grimward
