/*
 * Builds a screen's top bar and holds two small behaviours for its 3D set: one mirrors its own
 * enabled state onto a target object, the other rewrites a camera's vertical field of view from
 * the window's aspect.
 */
#include "game/missions/ui/MissionsWidgets.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Grimward::MissionsWidgets {

using namespace UIKit;

GameObject* Bar(Transform* parent, const std::string& title, ScreenBase* screen) {
    Image* top = Panel("TopBar", parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.7f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", parent, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;
    return top->gameObject();
}

void ShowWhileEnabled::OnEnable() {
    if (target) target->SetActive(true);
}

void ShowWhileEnabled::OnDisable() {
    if (target) target->SetActive(false);
}

float KeepFramedWidth::FieldOfView(float framedFieldOfView, float aspect) {
    // A zero or negative aspect has no usable ratio, and at 16:9 or wider the framed angle already
    // shows the full width.
    if (aspect <= 0 || aspect >= kFramedAspect) return framedFieldOfView;
    // Half-width is the tangent times the aspect, so the tangent grows as the aspect shrinks: 60
    // degrees at 4:3 gives 0.577 * 1.333 = 0.770, about 75 degrees.
    const float halfTan = std::tan(framedFieldOfView * 0.5f * Mathf::Deg2Rad) * kFramedAspect / aspect;
    return 2 * std::atan(halfTan) * Mathf::Rad2Deg;
}

void KeepFramedWidth::LateUpdate() {
    // Every frame: a window can change its shape while the set is shown.
    if (!camera) return;
    // The max keeps a window of zero height from dividing by zero.
    camera->fieldOfView = FieldOfView(fieldOfView, float(Screen::width) / float(std::max(1, Screen::height)));
}

} // namespace Grimward::MissionsWidgets
