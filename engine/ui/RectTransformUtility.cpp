/*
 * Converts screen points into the space of an interface rectangle and tests them against it. The
 * containment test builds on the local conversion, which builds on the world one: a ray is cast at
 * the rectangle's plane and the hit is taken into local space. A failure at the bottom passes up
 * as false, with the output argument left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& sp,
                                                              Camera* camera, Vector3& world) {
    if (!rect) return false;
    const Vector3 normal = rect->rotation() * Vector3(0, 0, -1);
    const Plane plane(normal, rect->position());
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(Vector3(sp.x, sp.y, 0));
    } else {
        // The ray runs along +z from z -1000, so an unrotated rectangle at z 0 is hit at distance
        // 1000, with x and y still equal to the pixel.
        ray = Ray(Vector3(sp.x, sp.y, -1000), Vector3(0, 0, 1));
    }
    float enter = 0;
    if (!plane.Raycast(ray, enter)) {
        // A ray lying in the plane (flat overlay canvases): the point itself.
        if (!camera && std::abs(Vector3::Dot(ray.direction, normal)) < 1e-6f) return false;
        if (!camera) {
            world = Vector3(sp.x, sp.y, rect->position().z);
            return true;
        }
        return false;
    }
    world = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& sp,
                                                              Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, world)) return false;
    const Vector3 l = rect->InverseTransformPoint(world);
    local = Vector2(l.x, l.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& sp,
                                                        Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
    // The local point and rect() both have the pivot as origin, so they compare directly even when
    // the rectangle is rotated.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, const Vector3& worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return Vector2(p.x, p.y);
}

} // namespace engine
