#include "game/combat/camera/CameraGyro.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace Grimward {

CameraGyro::CameraGyro() : m_gyroSupported(Input::supportsGyroscope()) {
    if (!m_gyroSupported) return;
    Input::gyro().enabled = true;
    m_gyroRotation = Quaternion::identity;
    m_rotationRatePre = Input::gyro().rotationRate;
}

Quaternion CameraGyro::StepSway(Quaternion sway, Quaternion rest, Vector3 rate, Vector3 previousRate,
                                float sensitivity, float returnFactor) {
    const Vector3 v = (rate + previousRate) * 0.5f * sensitivity;
    const float k = Mathf::Clamp01(Quaternion::Angle(sway, rest) / kMaxSway);
    sway = sway * Quaternion::Euler(-v * (1.0f - k));
    // The damping only slows the growth; one frame of a fast turn would still throw the view far past
    // the limit, so the sway is held to it.
    if (const float angle = Quaternion::Angle(sway, rest); angle > kMaxSway)
        sway = Quaternion::Slerp(rest, sway, kMaxSway / angle);
    return Quaternion::Lerp(sway, rest, returnFactor);
}

void CameraGyro::Apply(Vector3&, Quaternion& rotation) {
    if (!m_gyroSupported) return;
    const Vector3 rate = Input::gyro().rotationRate;
    m_gyroRotation = StepSway(m_gyroRotation, Quaternion::identity, rate, m_rotationRatePre, m_sensitivity,
                              m_returnSpeed * Time::unscaledDeltaTime);
    m_rotationRatePre = rate;
    rotation = rotation * m_gyroRotation;
}

} // namespace Grimward
