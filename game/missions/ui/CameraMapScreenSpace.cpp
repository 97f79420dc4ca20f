/*
 * Turns finger drags into camLocalOffset, a flat offset from the base position m_initPosition, and
 * places the camera at their sum. Update scales the finger's travel by the screen size, passes it
 * through one filter per axis and lets Apply write the transform. The filters' limits are offsets
 * from the base, so SetBoundsAndOffset changes base, offset and limits together.
 */
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/combat/input/InputHelper.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <optional>

namespace Grimward {

void CameraMapScreenSpace::Awake() {
    m_initPosition = transform()->localPosition();
    xCoordFilter.minValue = rangeX.x;
    xCoordFilter.maxValue = rangeX.y;
    zCoordFilter.minValue = rangeZ.x;
    zCoordFilter.maxValue = rangeZ.y;
    xCoordFilter.stretchScale = zCoordFilter.stretchScale = 1;
    xCoordFilter.elasticity = zCoordFilter.elasticity = 0.2f;
}

void CameraMapScreenSpace::OnEnable() {
    xCoordFilter.Reset();
    zCoordFilter.Reset();
    if (resetOnEnable) {
        transform()->SetLocalPosition(m_initPosition);
        camLocalOffset = Vector3(0, 0, 0);
    }
}

Vector3 CameraMapScreenSpace::LocalToWorld(Vector3 offset) const {
    const Vector3 right = transform()->right();
    // The cross product of the right axis with world up has no y, so a camera pitched down still
    // slides level: right (1, 0, 0) gives forward (0, 0, 1).
    const Vector3 flatForward = Vector3::Cross(right, Vector3(0, 1, 0));
    return right * offset.x + flatForward * offset.z;
}

void CameraMapScreenSpace::Apply() {
    transform()->SetLocalPosition(m_initPosition + LocalToWorld(camLocalOffset));
}

void CameraMapScreenSpace::Update() {
    if (locked) return;
    std::optional<Touch> touch;
    const bool tracked = InputHelper::TrackTouch(trackTouch, fingerIdTracker, touch, false);
    if (tracked && touch && touch->phase == TouchPhase::Began) return;
    Vector3 step(0, 0, 0);
    if (tracked && touch) {
        const float w = float(std::max(1, Canvas::screenWidth())),
                    h = float(std::max(1, Canvas::screenHeight()));
        // Dragging right over half the screen with speed.x 20 gives -10: the camera moves against
        // the finger, so the map goes with it.
        step = Vector3(-touch->deltaPosition.x / w * speed.x, 0, -touch->deltaPosition.y / h * speed.y);
    }
    // Runs without a finger too, with a zero step, so the filters can keep moving the offset after
    // release.
    camLocalOffset.x += xCoordFilter.FilterValueDelta(camLocalOffset.x, step.x, tracked);
    camLocalOffset.z += zCoordFilter.FilterValueDelta(camLocalOffset.z, step.z, tracked);
    Apply();
}

void CameraMapScreenSpace::SetBoundsAndOffset(const Bounds& bounds, Vector3 offset) {
    m_initPosition = bounds.center;
    camLocalOffset = offset - bounds.center;
    xCoordFilter.minValue = -bounds.extents.x;
    xCoordFilter.maxValue = bounds.extents.x;
    zCoordFilter.minValue = -bounds.extents.z;
    zCoordFilter.maxValue = bounds.extents.z;
    xCoordFilter.Reset();
    zCoordFilter.Reset();
    Apply();
}

Vector3 CameraMapScreenSpace::ClampCameraPosition(Vector3 position) const {
    position.x = std::clamp(position.x, rangeX.x, rangeX.y);
    position.z = std::clamp(position.z, rangeZ.x, rangeZ.y);
    return position;
}

} // namespace Grimward
