/*
 * Rotates content by drag deltas and lets it coast after release. Drag events set m_Dragging and
 * go through Turn, which applies yaw and a damped pitch. LateUpdate measures the spin while the
 * drag lasts and plays it back once the drag ends.
 */
#include "game/arsenal/ui/WeaponTouchControl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Grimward {

void WeaponTouchControl::Start() {
    if (content) {
        m_DefaultRotation = content->rotation();
        m_PrevRotation = content->localRotation();
    }
}

void WeaponTouchControl::OnBeginDrag(PointerEventData&) {
    m_Dragging = true;
}

void WeaponTouchControl::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
}

void WeaponTouchControl::OnDrag(PointerEventData& pointer) {
    Turn(pointer.delta.x, pointer.delta.y);
}

// Turn rotates about negative X, so a step of opposite sign to the pitch tilts further. At pitch
// 35 a step of -4 becomes -4 / (35 - 25 + 1), about -0.36; the added 1 keeps the step from jumping
// at the limit.
float WeaponTouchControl::DampedPitchStep(float pitch, float angle) {
    // Past the limit, steps that tilt further shrink with the excess; steps back are free.
    if (pitch > kTiltLimit && pitch * angle < 0) return angle / (pitch - kTiltLimit + 1);
    if (pitch < -kTiltLimit && pitch * angle < 0) return angle / (std::fabs(pitch) - kTiltLimit + 1);
    return angle;
}

void WeaponTouchControl::Turn(float dx, float dy) {
    if (!content) return;
    const float sx = invertX ? -1.0f : 1.0f;
    const float sy = invertY ? -1.0f : 1.0f;
    content->Rotate(Vector3(0, 1, 0), sx * dx * xSensitivity, Space::World);
    float pitch = content->localEulerAngles().x;
    // Euler angles run from 0 to 360, so 350 is read as -10 and the limit works on both sides of
    // level.
    if (pitch > 180) pitch -= 360;
    const float angle = DampedPitchStep(pitch, sy * dy * ySensitivity);
    content->Rotate(Vector3(-1, 0, 0), angle, Space::Self);
}

void WeaponTouchControl::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime;
    if (!m_Dragging && angleVel > 0) {
        // The rate is the share left after one second: at 0.135, 100 degrees a second falls to
        // 13.5 at any frame rate.
        angleVel *= std::pow(m_DecelerationRate, dt);
        if (std::fabs(angleVel) < 0.5f) angleVel = 0;
        content->Rotate(axis, dt * angleVel, Space::Self);
    }
    if (m_Dragging) {
        float angle = 0;
        Vector3 stepAxis;
        (Quaternion::Inverse(m_PrevRotation) * content->localRotation()).ToAngleAxis(angle, stepAxis);
        axis = stepAxis;
        if (dt > 0) angleVel = Mathf::Lerp(angleVel, angle / dt, Mathf::Clamp01(dt * 10));
        m_PrevRotation = content->localRotation();
    } else {
        // Looking along the same forward with the world up removes only the roll.
        const Quaternion level = Quaternion::LookRotation(content->forward(), Vector3(0, 1, 0));
        content->SetRotation(Quaternion::Lerp(content->rotation(), level, 0.02f));
        if (angleVel < 0.001f && returnToDefault)
            content->SetRotation(Quaternion::Lerp(content->rotation(), m_DefaultRotation, dt));
    }
}

} // namespace Grimward
