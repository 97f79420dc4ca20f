#pragma once
#include "game/Prelude.h"

#include "game/combat/camera/CameraEffect.h"

namespace Grimward {

// A small sway that follows the device's turning and eases back to rest; it stops growing near
// 3 degrees. Without a gyroscope it does nothing.
class CameraGyro : public CameraEffect {
public:
    // Sway (degrees from rest) at which the device's turning no longer adds to it.
    static constexpr float kMaxSway = 3.0f;

    CameraGyro();

    bool m_gyroSupported = false;
    Vector3 m_rotationRatePre;
    Quaternion m_gyroRotation = Quaternion::identity;
    float m_sensitivity = 0.35f;
    float m_returnSpeed = 1.4f;

    void SetDefaults(float sensitivity) { m_sensitivity = sensitivity; }
    void Apply(Vector3& position, Quaternion& rotation) override;

    // One frame of sway: turns `sway` by the averaged rate (damped as it nears the limit) and eases
    // it toward rest by `returnFactor`. Shared with GyroCam.
    static Quaternion StepSway(Quaternion sway, Quaternion rest, Vector3 rate, Vector3 previousRate,
                               float sensitivity, float returnFactor);
};

} // namespace Grimward
