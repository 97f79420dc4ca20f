/*
 * Fits a camera to a weapon model. Enabling the component sets the field of view from the screen's
 * shape; FrameIn then measures the model's box and moves the camera, without turning it, until the
 * box fits a screen area. The distance depends on the current field of view, so a later change of
 * it calls for framing again.
 */
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/foundation/ExtMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

float WeaponInArmory::FieldOfView(float aspect) {
    return std::max(kWideFov, ExtMethods::Map(aspect, kNarrowAspect, kWideAspect, kNarrowFov, kWideFov));
}

void WeaponInArmory::OnEnable() {
    if (!camera) return;
    const float aspect = float(Screen::width) / float(std::max(1, Screen::height));
    camera->fieldOfView = FieldOfView(aspect);
}

void WeaponInArmory::FrameIn(const Rect& area) {
    if (!camera || area.width < 1 || area.height < 1) return;
    Transform* content = transform()->Find("Content");
    bool any = false;
    Bounds bounds;
    for (Renderer* r : (content ? content : transform())->GetComponentsInChildren<Renderer>()) {
        const Bounds b = r->bounds();
        // The first box replaces the default one, which would otherwise stay part of the union.
        if (!any) bounds = b;
        bounds.Encapsulate(b);
        any = true;
    }
    if (!any) return;
    Transform* t = camera->transform();
    // Kept once, so a repeated framing still measures from the first position, not from where the
    // last one left the camera.
    if (!m_homeKept) {
        m_homeKept = true;
        m_home = t->position();
    }
    const Vector3 right = t->right(), up = t->up(), forward = t->forward();
    // Half the box's size along an axis: extents (2, 1, 0) along (0.6, 0.8, 0) give 1.2 + 0.8 = 2.
    auto across = [&](const Vector3& axis) {
        return std::abs(bounds.extents.x * axis.x) + std::abs(bounds.extents.y * axis.y) +
               std::abs(bounds.extents.z * axis.z);
    };
    constexpr float kFill = 0.9f;
    const Rect view = camera->pixelRect();
    const float tanV = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180);
    const float tanH = tanV * camera->aspect();
    const float fx = area.width / view.width, fy = area.height / view.height;
    // The face nearest the camera looks largest: the fit is measured there.
    const float fit =
        across(forward) + std::max(across(right) / (kFill * fx * tanH), across(up) / (kFill * fy * tanV));
    // A small weapon keeps the size its own framing gives it.
    const float distance = std::max(fit, Vector3::Dot(bounds.center - m_home, forward));
    // Off the view's middle by as much as the area is.
    const float ox = 2 * (area.x + area.width / 2 - view.x) / view.width - 1;
    const float oy = 2 * (area.y + area.height / 2 - view.y) / view.height - 1;
    // The camera steps away from the area's side: for an area filling the right half, ox is 0.5,
    // the camera goes left and the model appears on the right.
    t->SetPosition(bounds.center - forward * distance - right * (ox * distance * tanH) -
                   up * (oy * distance * tanV));
}

void WeaponInArmory::SetUnlockedState(bool unlocked) {
    if (unlockedObject) unlockedObject->SetActive(unlocked);
}

} // namespace Grimward
