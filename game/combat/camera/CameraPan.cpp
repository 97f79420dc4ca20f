/*
 * Accumulates finger movement into an offset that is added to the incoming camera position.
 * Sideways and vertical steps go straight in, while the z step passes through the rubber and
 * inertia filter.
 */
#include "game/combat/camera/CameraPan.h"

#include "game/combat/input/InputHelper.h"

#include "engine/platform/Screen.h"

namespace Grimward {

CameraPan::CameraPan(Transform* reference, float sensitivity, bool flipXAxis)
    : m_sensitivity(sensitivity), flipX(flipXAxis ? -1 : 1), refWorldTform(reference) {}

void CameraPan::Apply(Vector3& position, Quaternion& rotation) {
    // Without a reference the input is 0, inside the elastic range, so nothing is damped or
    // sprung.
    const float input = refWorldTform ? refWorldTform->position().z : 0.0f;
    const std::vector<Touch> touches = InputHelper::GetTouches();
    Vector3 step;
    if (touches.empty()) {
        // No finger: the filter supplies the coasting or return step.
        step.z = zCoordFilter.PostChangesDelta(input);
    } else {
        const Touch& first = touches.front();
        const Vector3 local(first.deltaPosition.x * m_sensitivity * float(flipX) / float(Screen::width), 0.0f,
                            first.deltaPosition.y * m_sensitivity / float(Screen::height));
        const Vector3 world = rotation * local;
        step = Vector3(world.x, world.y, zCoordFilter.ValueChangingDelta(input, world.z));
    }
    m_positionOffset += step;
    position += m_positionOffset;
}

} // namespace Grimward
