/*
 * Turns finger drags into yaw and pitch offsets and swings the incoming camera pose around the
 * pivot by them. Each call tracks the finger, passes the steps through the two filters, adds the
 * results to the stored angles and then rotates position and orientation together.
 */
#include "game/combat/camera/CameraOrbit.h"

#include "game/combat/input/InputHelper.h"

#include "engine/platform/Screen.h"

#include <optional>

namespace Grimward {

CameraOrbit::CameraOrbit(Vector3 pivot, Vector2 sensitivity, bool flipXAxis, bool flipYAxis)
    : m_pivot(pivot), m_sensitivity(sensitivity), flipX(flipXAxis ? -1 : 1), flipY(flipYAxis ? -1 : 1) {
    // Pitch gets its limits here; yaw keeps its filter's own until SetHorizontalLimits is called.
    xCoordFilter.minValue = kDefaultMinPitch;
    xCoordFilter.maxValue = kDefaultMaxPitch;
    xCoordFilter.stretchScale = 2.0f;
    xCoordFilter.elasticity = 0.2f;
}

void CameraOrbit::SetVerticalLimits(float min, float max) {
    xCoordFilter.minValue = min;
    xCoordFilter.maxValue = max;
}

void CameraOrbit::SetHorizontalLimits(float min, float max) {
    yCoordFilter.minValue = min;
    yCoordFilter.maxValue = max;
}

void CameraOrbit::Reset() {
    angleX = 0.0f;
    angleY = 0.0f;
}

void CameraOrbit::Apply(Vector3& position, Quaternion& rotation) {
    std::optional<Touch> touch;
    InputHelper::TrackTouch(drag, fingerIdTracker, touch, true);
    float yawStep = 0.0f, pitchStep = 0.0f;
    if (drag && touch) {
        // Dividing by the screen size makes the drag independent of resolution: at sensitivity
        // 180, 192 pixels on a 1920-wide screen turn 18 degrees.
        yawStep = touch->deltaPosition.x * m_sensitivity.x * float(flipX) / float(Screen::width);
        pitchStep = touch->deltaPosition.y * m_sensitivity.y * float(flipY) / float(Screen::height);
    }
    // The filters also run without a finger, since coasting and springing back happen then.
    angleX += xCoordFilter.FilterValueDelta(angleX, pitchStep, drag);
    angleY += yCoordFilter.FilterValueDelta(angleY, yawStep, drag);

    // The axis comes from the incoming rotation, so pitch is applied first and yaw then turns the
    // result.
    const Vector3 axis = rotation * Vector3::right;
    const Quaternion q = Quaternion::AngleAxis(angleY, Vector3::up) * Quaternion::AngleAxis(angleX, axis);
    position = m_pivot + q * (position - m_pivot);
    rotation = q * rotation;
    if (position.y < m_floorHeight) position.y = m_floorHeight;
}

} // namespace Grimward
