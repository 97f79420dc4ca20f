/*
 * Moves a projectile along an arc worked out in advance. OnInit fixes the target and the height
 * curve once, then starts Flight, which places the body each frame: x and z run straight from
 * start to target while the curve alone gives the height. Contacts go to HandleContact, and a
 * projectile no longer alive leaves the loop early.
 */
#include "game/combat/weapons/ProjectileBallistic.h"

#include "game/combat/battle/BattleScene.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

AnimationCurve ProjectileBallistic::BuildTrajectory(float y0, float distance) {
    const float apex = y0 + Mathf::Lerp(kMinApex, kMaxApex, Mathf::Clamp01(distance / kApexDistance));
    // Rise and fall take times in proportion to the square roots of their heights (the fall ends
    // at 0); the apex sits at the rise's share of the flight.
    const float rise = std::sqrt(std::max(0.0f, apex - y0));
    const float fall = std::sqrt(std::max(0.0f, apex));
    // From y0 = 1 over a distance of 10 the apex is 1.55, so rise is 0.74, fall 1.24 and the apex
    // comes at 0.37 of the flight.
    const float apexTime = rise + fall > 0 ? rise / (rise + fall) : 0.5f;
    AnimationCurve curve({Keyframe(0, y0), Keyframe(apexTime, apex, 0, 0), Keyframe(1, 0)});
    curve.SmoothTangents(0, 0);
    curve.SmoothTangents(2, 0);
    return curve;
}

void ProjectileBallistic::OnInit() {
    const Vector3 forward = transform()->forward();
    const Vector3 seen =
        BattleScene::ME ? BattleScene::ME->LastSeenHeroPosition() : m_initialPosition + forward * m_range;
    m_targetPosition = seen + forward * kTargetLead;
    const float distance = Vector3::Distance(m_initialPosition, m_targetPosition);
    // Flight divides by this, so a full flight lasts 2 * distance / speed seconds: 4 for distance
    // 20 at speed 10. The floor avoids a division by zero.
    m_deltaTimeScale = std::max(2 * distance, 1e-3f);
    m_time = 0;
    trajectory = BuildTrajectory(transform()->position().y, distance);
    StartCoroutine(Flight());
}

Routine ProjectileBallistic::Flight() {
    while (m_time < 1 && m_alive) {
        m_time += Time::deltaTime / m_deltaTimeScale * m_speed;
        const float t = Mathf::Clamp01(m_time);
        Vector3 position = Vector3::Lerp(m_initialPosition, m_targetPosition, t);
        position.y = trajectory.Evaluate(t);
        transform()->SetPosition(position);
        co_await Wait::Frame();
    }
    // A flight cut short leaves no OnHit object.
    if (m_time >= 1 && m_alive && OnHit) {
        GameObject* go = Instantiate(OnHit, transform()->position(), transform()->rotation());
        if (auto* landed = go ? go->GetComponent<Projectile>() : nullptr)
            landed->Init(m_faction, m_damage, kOnHitRange, 0, 0);
    }
    OnImpact(transform());
}

void ProjectileBallistic::OnTriggerEnter(Collider* other) {
    HandleContact(other);
}

} // namespace Grimward
