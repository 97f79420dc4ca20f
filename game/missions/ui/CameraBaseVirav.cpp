/*
 * Moves the map camera with the finger and keeps it near its allowed range. Update turns the touch
 * movement into a world offset, and one filter per axis decides how much of it is applied.
 */
#include "game/missions/ui/CameraBaseVirav.h"
#include "game/combat/input/InputHelper.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <optional>

namespace Grimward {

void CameraBaseVirav::Start() {
    xCoordFilter.minValue = rangeX.x;
    xCoordFilter.maxValue = rangeX.y;
    yCoordFilter.minValue = rangeY.x;
    yCoordFilter.maxValue = rangeY.y;
    xCoordFilter.stretchScale = yCoordFilter.stretchScale = 1;
    xCoordFilter.elasticity = yCoordFilter.elasticity = 0.2f;
}

// The offset runs against the finger, so the map seems to follow it. With speed.x 12, a drag of
// 100 pixels on a screen 1000 wide gives -1.2 units.
Vector3 CameraBaseVirav::CameraOffset(Vector2 delta) const {
    const float w = float(std::max(1, Canvas::screenWidth()));
    const float h = float(std::max(1, Canvas::screenHeight()));
    const Vector2 v(-delta.x / w * speed.x, -delta.y / h * speed.y);
    return transform()->right() * v.x + Vector3(0, 1, 0) * v.y;
}

void CameraBaseVirav::Update() {
    std::optional<Touch> touch;
    const bool following = InputHelper::TrackTouch(trackTouch, fingerIdTracker, touch, false);
    Vector3 offset(0, 0, 0);
    // The frame a finger comes down moves nothing: its delta is not a drag yet.
    if (following && touch && touch->phase != TouchPhase::Began) offset = CameraOffset(touch->deltaPosition);
    // The filters run without a finger too, with a zero offset, so that a stretched camera can
    // spring back after release.
    const Vector3 position = transform()->position();
    const Vector3 applied(xCoordFilter.FilterValueDelta(position.x, offset.x, following),
                          yCoordFilter.FilterValueDelta(position.y, offset.y, following), offset.z);
    transform()->SetPosition(position + applied);
}

} // namespace Grimward
