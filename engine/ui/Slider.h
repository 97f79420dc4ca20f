/*
 * Declares a selectable control that holds a number and mirrors it in the anchors of two optional
 * rectangles. Pressing jumps to the pointer and dragging follows it, both through the same
 * conversion, while the setters share one private Set that decides whether to notify.
 */
#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

// A value in [minValue, maxValue] shown by a fill rectangle (and optionally a handle), set by
// code or by dragging along its direction.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // A plain field read whenever the visuals or a drag are computed, so a change shows at the
    // next refresh.
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);
    float value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    // Still clamps and redraws; just the event is left out.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Without the threshold the value follows the first small movement after the press.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // Index into Vector2: 0 for x, 1 for y.
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reverse() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_wholeNumbers = false;
};

} // namespace engine
