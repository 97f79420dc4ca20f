/*
 * Maps between a slider's value, its 0 to 1 position and the anchors of its fill and handle.
 * Pointer input is converted to a position along the axis, then to a value, and ends in Set, as do
 * the code setters; Set clamps, redraws and raises the event on a real change.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include <algorithm>
#include <cmath>

namespace engine {

float Slider::ClampValue(float v) const {
    // Ordering the limits first matters because std::clamp requires low <= high, and a range may
    // run backwards.
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    // Halves round to even, as the game's number rounding does.
    return m_wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::SetMinValue(float v) {
    m_min = v;
    // Fits the current value to the new limit: raising the minimum from 0 to 3 with a value of 1
    // moves it to 3 and raises onValueChanged.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards range works: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    if (m_max == m_min) return 0;
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(m_min + (m_max - m_min) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    const float n = ClampValue(v);
    // Compared after clamping, so asking for 5 when the value already sits at a maximum of 1
    // raises no event. The visuals are still refreshed, since the limits may have moved.
    if (n == m_value) {
        UpdateVisuals();
        return;
    }
    m_value = n;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(n);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(m_value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        // At 0.3 the fill spans 0 to 0.3 and the handle sits at 0.3; reversed, the fill spans 0.7
        // to 1 and the handle sits at 0.7. Anchors on the other axis are kept.
        amin[a] = reverse() ? 1 - n : 0;
        amax[a] = reverse() ? 1 : n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        amin[a] = amax[a] = reverse() ? 1 - n : n;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = handleRect && handleRect->parentRect() ? handleRect->parentRect()
                          : fillRect && fillRect->parentRect()   ? fillRect->parentRect()
                                                                 : rectTransform();
    Canvas* canvas = GetComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, cam, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Measured from the rectangle's near edge: with r.x = -100, width 200 and local.x = -50, t is
    // 0.25, or 0.75 when reversed. Positions outside the area are clamped later.
    float t = ((a == 0 ? local.x - r.x : local.y - r.y)) / size;
    if (reverse()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) UpdateDrag(e);
}

} // namespace engine
