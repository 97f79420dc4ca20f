/*
 * Drags the map camera so that the ground point first touched stays under the finger, then lets it
 * glide after release. Update records positions for the inertia while a touch is tracked and
 * clamps the result to the map limits in both cases.
 */
#include "game/missions/ui/CameraMap.h"
#include "game/combat/input/InputHelper.h"

#include "engine/core/Terrain.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <optional>

namespace Grimward {

bool CameraMap::TouchInsideSafeArea(const Touch& touch) {
    return touch.position.y < float(Screen::height) * kSafeAreaHeight;
}

// Squared distances are enough to compare. Returns null when no terrain is active.
Terrain* CameraMap::GetClosestCurrentTerrain(Vector3 position) {
    Terrain* closest = nullptr;
    float best = 0;
    for (Terrain* terrain : Terrain::activeTerrains()) {
        const float d = (terrain->transform()->position() - position).sqrMagnitude();
        if (!closest || d < best) {
            closest = terrain;
            best = d;
        }
    }
    return closest;
}

void CameraMap::Start() {
    m_GroundPlane = Plane(Vector3::up, Vector3(0, terrainHeight, 0));
    inertialX = InertialFloat();
    inertialZ = InertialFloat();
}

Vector3 CameraMap::GroundPoint(Vector2 screenPoint) const {
    const Camera* cam = Camera::main();
    // Without a main camera the own position stands in for the ground point.
    if (!cam) return transform()->position();
    const Ray ray = cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    float enter = 0;
    m_GroundPlane.Raycast(ray, enter);
    return ray.GetPoint(enter);
}

void CameraMap::Update() {
    std::optional<Touch> touch;
    const bool tracked = InputHelper::TrackTouch(trackTouch, fingerIdTracker, touch, true);
    Vector3 position = transform()->position();
    if (tracked && touch) {
        inertialX.UpdateValue(position.x);
        inertialZ.UpdateValue(position.z);
        if (touch->phase == TouchPhase::Began) {
            m_touchStart = GroundPoint(touch->position);
            return;
        }
        // If the touch began over x = 10 and the finger is now over x = 12, the camera moves by
        // -2, which brings 10 back under it.
        position += m_touchStart - GroundPoint(touch->position);
    } else {
        position.x += inertialX.GetInertia();
        position.z += inertialZ.GetInertia();
    }
    position.x = std::clamp(position.x, kMinX, kMaxX);
    position.z = std::clamp(position.z, kMinZ, kMaxZ);
    transform()->SetPosition(position);
}

} // namespace Grimward
