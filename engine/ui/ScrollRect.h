#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// A viewport onto a larger content rectangle, dragged or wheeled horizontally and/or vertically,
// with elastic, clamped or unrestricted edges and inertia. Clipping comes from a RectMask2D on the
// viewport. Drags that start on a button inside it reach it (buttons do not take drags).
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the speed left after one second
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(const Vector2& v) { m_velocity = v; }
    void StopMovement() { m_velocity = Vector2(0, 0); }

    // 0 = left/bottom, 1 = right/top; the setters move the content at once, against bounds
    // brought up to date by running pending layout first.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    bool dragging() const { return m_dragging; }
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetContentAnchoredPosition(Vector2 position);
    void UpdateBounds();
    Vector2 CalculateOffset(const Vector2& delta) const;

private:
    void SetNormalizedPositionAxis(float value, int axis);
    void EnsureLayoutHasRebuilt();
    Bounds GetContentBounds() const;
    bool Active() const { return isActiveAndEnabled() && content.get() != nullptr; }
    static float RubberDelta(float overStretching, float viewSize);

    Bounds m_viewBounds, m_contentBounds, m_prevViewBounds, m_prevContentBounds;
    Vector2 m_velocity{0, 0};
    Vector2 m_pointerStartLocalCursor{0, 0}, m_contentStartPosition{0, 0}, m_prevPosition{0, 0};
    bool m_dragging = false, m_scrolling = false;
};

} // namespace engine
