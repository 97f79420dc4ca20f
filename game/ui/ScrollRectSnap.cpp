/*
 * Keeps a horizontal scroll view resting on one of several evenly spaced points. Start builds the
 * points, Update glides to the one chosen in currentScreen while LerpH is set, and the drag
 * handlers clear LerpH during the drag and choose a new point on release.
 */
#include "game/ui/ScrollRectSnap.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Grimward {

namespace {
constexpr float kArrived = 1e-4f; // normalised distance counted as on the point
}

void ScrollRectSnap::Start() {
    scroll = GetComponent<ScrollRect>();
    // Inertia would keep moving the content while Update pulls it to a point.
    if (scroll) scroll->inertia = false;
    const int n = std::max(1, screens);
    // Five screens give a step of 0.25 and points from 0 to 1; a single screen sits at 0.
    stepSize = n > 1 ? 1.0f / float(n - 1) : 0.0f;
    points.assign(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) points[size_t(i)] = float(i) * stepSize;
    currentScreen = std::clamp(StartScreen, 0, n - 1);
    LerpH = true;
}

void ScrollRectSnap::Update() {
    if (!LerpH || !scroll || points.empty()) return;
    const float target = points[size_t(currentScreen)];
    const float t = Mathf::Clamp01(scroll->elasticity * 10 * Time::deltaTime);
    const float at = Mathf::Lerp(scroll->horizontalNormalizedPosition(), target, t);
    scroll->SetHorizontalNormalizedPosition(at);
    if (Mathf::Approximately(at, target) || std::abs(at - target) < kArrived) LerpH = false;
}

void ScrollRectSnap::GoToScreen(int screen) {
    if (screen < 0 || screen >= int(points.size())) return;
    currentScreen = screen;
    LerpH = true;
}

void ScrollRectSnap::InitialDrag() {
    lastPointerPosX = Input::mousePosition().x;
}

void ScrollRectSnap::OnDrag() {
    lastPointerPosX = Input::mousePosition().x;
    LerpH = false;
}

void ScrollRectSnap::DragEnd() {
    if (!scroll || points.empty()) return;
    const float at = scroll->horizontalNormalizedPosition();
    int target = 0;
    for (int i = 1; i < int(points.size()); ++i)
        if (std::abs(points[size_t(i)] - at) < std::abs(points[size_t(target)] - at)) target = i;
    const float x = Input::mousePosition().x;
    // The pointer position was stored at the last drag event, so this is the movement since then.
    // With five screens, a release at 0.3 is nearest to screen 1, and a pointer 5 pixels further
    // left makes it 2.
    if (std::abs(x - lastPointerPosX) > kFlickPixels) {
        if (x < lastPointerPosX && target < int(points.size()) - 1)
            ++target;
        else if (x > lastPointerPosX && target > 0)
            --target;
    }
    currentScreen = target;
    LerpH = true;
}

} // namespace Grimward
