#include "game/app/PlayerFinger.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

namespace Grimward {

namespace {

// The rectangle on screen that a rect transform covers.
Rect ScreenRect(const RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    const Canvas* canvas = rt.GetComponentInParent<Canvas>();
    Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

std::optional<Vector2> PlayerFinger::ScreenPoint(const Component& control) {
    auto* rt = dynamic_cast<RectTransform*>(control.transform());
    if (!rt || !control.gameObject()->activeInHierarchy()) return std::nullopt;
    // Layout settles at the end of a frame: a control shown this frame is measured where it will be.
    Canvas::ForceUpdateCanvases();
    return ScreenRect(*rt).center();
}

std::optional<Vector2> PlayerFinger::LandingPoint(const Component& control) {
    const std::optional<Vector2> point = ScreenPoint(control);
    if (!point || point->x < 0 || point->y < 0 || point->x >= float(Screen::width) ||
        point->y >= float(Screen::height))
        return std::nullopt;
    return point;
}

bool PlayerFinger::DragIntoView(const Component& control) {
    if (busy()) return true;
    const std::optional<Vector2> point = ScreenPoint(control);
    if (!point) return false;
    // Clear of the screen's edges, where the bars lie over the map.
    const float w = float(Screen::width), h = float(Screen::height);
    const Rect clear(w * 0.1f, h * 0.15f, w * 0.8f, h * 0.7f);
    if (clear.Contains(*point)) return false;
    // A map that did not follow the last drag (it stands at its limit) is not dragged again for it.
    if (m_dragged.get() == control.gameObject() && Vector2::Distance(*point, m_draggedFrom) < 4) return false;
    m_dragged = control.gameObject();
    m_draggedFrom = *point;
    const Vector2 middle(w / 2, h / 2);
    Vector2 shift = middle - *point;
    shift.x = Mathf::Clamp(shift.x, -w * 0.35f, w * 0.35f);
    shift.y = Mathf::Clamp(shift.y, -h * 0.35f, h * 0.35f);
    return Swipe(middle - shift * 0.5f, middle + shift * 0.5f);
}

GameObject* PlayerFinger::TopAt(Vector2 point) {
    const EventSystem* events = EventSystem::current();
    if (!events) return nullptr;
    const auto hits = events->RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool PlayerFinger::Within(const GameObject* hit, const GameObject& control) {
    for (const GameObject* go = hit; go; go = go->parent())
        if (go == &control) return true;
    return false;
}

std::string PlayerFinger::PathOf(const GameObject* go) {
    if (!go) return "nothing";
    std::string path = go->name;
    // Three levels say which screen or popup it belongs to without a whole scene path.
    int depth = 0;
    for (const GameObject* up = go->parent(); up && depth < 3; up = up->parent(), ++depth)
        path = up->name + "/" + path;
    return path;
}

PlayerFinger::Outcome PlayerFinger::Tap(const Component& control, std::string* blocker) {
    if (busy()) return Outcome::Busy;
    const std::optional<Vector2> point = LandingPoint(control);
    if (!point) return Outcome::OffScreen;
    GameObject* top = TopAt(*point);
    if (!Within(top, *control.gameObject())) {
        if (blocker) *blocker = PathOf(top);
        return Outcome::Covered;
    }
    m_target = control.gameObject();
    m_targetName = PathOf(control.gameObject());
    m_point = *point;
    // Both now: the input spreads a press and release that arrive together over two frames.
    Input::TouchDown(kFingerId, m_point);
    Input::TouchUp(kFingerId, m_point);
    m_phase = Phase::Down;
    return Outcome::Pressed;
}

bool PlayerFinger::Press(const Component* control, const std::string& what) {
    if (!control) return false;
    std::string blocker;
    const Outcome outcome = Tap(*control, &blocker);
    const double now = Time::unscaledTimeAsDouble;
    std::erase_if(m_unreached, [now](const auto& entry) { return now - entry.second.last > kPatience; });
    if (outcome == Outcome::Pressed) {
        m_unreached.erase(control->gameObject());
        return true;
    }
    if (outcome == Outcome::Busy) return false;
    auto entry = m_unreached.try_emplace(control->gameObject(), Unreached{now, now}).first;
    entry->second.last = now;
    if (now - entry->second.since < kPatience || !onFailure) return false;
    const std::string name = what + " (" + PathOf(control->gameObject()) + ")";
    onFailure(outcome == Outcome::Covered ? "the tap on " + name + " lands on " + blocker
                                          : name + " is not on screen");
    return false;
}

bool PlayerFinger::Swipe(Vector2 from, Vector2 to) {
    if (busy()) return false;
    m_point = from;
    m_swipeTo = to;
    m_swipeStep = 0;
    m_target = nullptr;
    Input::TouchDown(kFingerId, from);
    m_phase = Phase::Swiping;
    return true;
}

bool PlayerFinger::Reveal(const Component& control) {
    if (busy()) return true;
    auto* rt = dynamic_cast<RectTransform*>(control.transform());
    ScrollRect* scroll = control.GetComponentInParent<ScrollRect>();
    if (!rt || !scroll) return false;
    const RectTransform* view =
        scroll->viewport ? scroll->viewport.get() : dynamic_cast<const RectTransform*>(scroll->transform());
    if (!view) return false;
    Canvas::ForceUpdateCanvases();
    const Rect shown = ScreenRect(*view);
    const Vector2 at = ScreenRect(*rt).center();
    // A little inside the view's edge, so the finger lands on the control and not on the mask's rim.
    const Rect inner(shown.x + shown.width * 0.1f, shown.y + shown.height * 0.1f, shown.width * 0.8f,
                     shown.height * 0.8f);
    if (inner.Contains(at)) return false;
    Vector2 shift(0, 0);
    if (scroll->horizontal) shift.x = shown.center().x - at.x;
    if (scroll->vertical) shift.y = shown.center().y - at.y;
    if (shift.sqrMagnitude() < 1) return false;
    // At most most of the view at once: the finger starts and ends inside it.
    shift.x = Mathf::Clamp(shift.x, -shown.width * 0.4f, shown.width * 0.4f);
    shift.y = Mathf::Clamp(shift.y, -shown.height * 0.4f, shown.height * 0.4f);
    const Vector2 middle = shown.center();
    return Swipe(middle - shift * 0.5f, middle + shift * 0.5f);
}

void PlayerFinger::Update() {
    switch (m_phase) {
    case Phase::Idle:
        return;
    case Phase::Lifting:
        m_phase = Phase::Idle;
        return;
    case Phase::Swiping: {
        ++m_swipeStep;
        const float t = std::min(1.0f, float(m_swipeStep) / float(kSwipeFrames));
        const Vector2 at = m_point + (m_swipeTo - m_point) * t;
        // Held still a frame at the end before letting go, so the view keeps no fling.
        if (m_swipeStep <= kSwipeFrames + 1) {
            Input::TouchMove(kFingerId, at);
        } else {
            Input::TouchUp(kFingerId, at);
            m_phase = Phase::Lifting;
        }
        return;
    }
    case Phase::Down:
        break;
    }
    m_phase = Phase::Lifting;
    const EventSystem* events = EventSystem::current();
    const PointerEventData* pointer = events ? events->pointerData(kFingerId) : nullptr;
    const GameObject* pressed = pointer ? pointer->rawPointerPress.get() : nullptr;
    // A target that went away with the press (it hid itself on the way down) was still the one hit.
    if (!m_target || Within(pressed, *m_target)) return;
    if (onFailure) onFailure("the press on " + m_targetName + " reached " + PathOf(pressed));
}

void PlayerFinger::Cancel() {
    if (m_phase == Phase::Swiping) Input::TouchUp(kFingerId, m_point);
    m_phase = Phase::Idle;
    m_target = nullptr;
}

} // namespace Grimward
