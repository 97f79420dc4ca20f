/*
 * Moves a content rectangle behind a view by dragging, wheel, inertia and direct positioning.
 * Everything is measured in the view's local space: UpdateBounds refreshes both bounds,
 * CalculateOffset derives from them the correction at the edges, and SetContentAnchoredPosition
 * applies a move and refreshes them again. The bounds must therefore be current before an offset
 * is asked for. The handlers record drag state and place the content; LateUpdate then glides or
 * springs it, tracks velocity during a drag and reports changes.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include <cmath>

namespace engine {

namespace {
Camera* EventCamera(const Component* c) {
    Canvas* canvas = c->GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}
bool SameBounds(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
} // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : rectTransform();
}

// The current state is stored as already seen, so enabling does not by itself make the next
// LateUpdate report a change.
void ScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    UpdateBounds();
    m_prevPosition = content ? content->anchoredPosition() : Vector2(0, 0);
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
}

// Clearing the drag and the velocity keeps the content from gliding on or following an old drag
// once enabled again.
void ScrollRect::OnDisable() {
    UIBehaviour::OnDisable();
    m_dragging = false;
    m_scrolling = false;
    m_velocity = Vector2(0, 0);
}

// Pending layout would give outdated bounds, so it is forced first, except during a rebuild, where
// forcing would re-enter it.
void ScrollRect::EnsureLayoutHasRebuilt() {
    if (!LayoutRebuilder::isRebuilding()) Canvas::ForceUpdateCanvases();
}

Bounds ScrollRect::GetContentBounds() const {
    if (!content) return Bounds();
    const auto corners = content->GetWorldCorners();
    const Matrix4x4 toView = viewRect()->worldToLocalMatrix();
    // Starting from the first corner rather than zero keeps the view's origin out of the box.
    // Rotated content is measured by its axis-aligned extent.
    Vector3 lo = toView.MultiplyPoint3x4(corners[0]), hi = lo;
    for (const auto& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    const Rect vr = view->rect();
    m_viewBounds = Bounds(Vector3(vr.center().x, vr.center().y, 0), Vector3(vr.width, vr.height, 0));
    m_contentBounds = GetContentBounds();
    if (!content) return;
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vector3 size = m_contentBounds.size(), pos = m_contentBounds.center;
    const Vector2 pivot = content->pivot();
    // With a view 100 wide, content 60 wide and pivot x 0, the excess is 40 and the centre moves
    // right by 20: the left edge stays and the added width lies to the right. Pivot 0.5 widens
    // both sides equally.
    const Vector3 excess = m_viewBounds.size() - size;
    if (excess.x > 0) {
        pos.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_viewBounds.size().x;
    }
    if (excess.y > 0) {
        pos.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_viewBounds.size().y;
    }
    m_contentBounds = Bounds(pos, size);
}

// Returns how far the content, once moved by delta, must shift to cover the view again; zero on an
// axis without a gap. With the view at 0..100 and content at 0..300, a delta of 20 opens a gap on
// the left and gives -20.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 min = m_contentBounds.min(), max = m_contentBounds.max();
    const Vector3 vmin = m_viewBounds.min(), vmax = m_viewBounds.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = vmax.x - max.x, minOffset = vmin.x - min.x;
        // The tolerance keeps rounding noise from counting as a gap. UpdateBounds makes the
        // content at least as large as the view, so both sides cannot gap at once.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = vmax.y - max.y, minOffset = vmin.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Damps an overshoot so that it approaches viewSize but never reaches it, keeping the sign. An
// overshoot of 100 in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// An axis that is switched off keeps its present coordinate, whatever the caller passes.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // A press stops a running glide, even if no drag follows.
    m_velocity = Vector2(0, 0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !Active()) return;
    UpdateBounds();
    // Cursor and content position are captured together as the drag's reference; the cursor stays
    // at zero if the conversion fails.
    m_pointerStartLocalCursor = Vector2(0, 0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, EventCamera(this),
                                                             m_pointerStartLocalCursor);
    m_contentStartPosition = content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    m_dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || e.button != PointerButton::Left || !Active()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, EventCamera(this),
                                                                  local))
        return;
    UpdateBounds();
    // The position is computed from the start of the drag rather than step by step, so rounding
    // and edge corrections do not accumulate.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The correction above has put the content at the edge; elastic movement gives part of the
    // overshoot back. Pulled 100 too far in a view of 100, the offset is -100 and the content ends
    // about 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!Active()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // Wheel up shows what is above: the content moves down.
    delta.y *= -1;
    // With one axis enabled, the stronger wheel component drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Stays set until the end of the next LateUpdate, where it makes the elastic return three
    // times slower.
    m_scrolling = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate pulls it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset(Vector2(0, 0));
    // A frame of zero length is skipped, since the drag velocity below divides by dt.
    if (dt > 0) {
        if (!m_dragging && (offset.sqrMagnitude() > 0 || m_velocity.sqrMagnitude() > 0)) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = m_velocity[axis];
                    const float smoothTime = m_scrolling ? elasticity * 3 : elasticity;
                    // The target is the present position plus the offset, which is the edge. The
                    // current velocity is fed in, so a glide passes smoothly into the spring;
                    // speeds under 1 are cut to zero so the movement ends.
                    position[axis] = Mathf::SmoothDamp(content->anchoredPosition()[axis],
                                                       content->anchoredPosition()[axis] + offset[axis],
                                                       speed, smoothTime, Mathf::Infinity, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    m_velocity[axis] = speed;
                } else if (inertia) {
                    // The power of dt makes the decay independent of frame rate: at a rate of
                    // 0.25, two steps of 0.5 s halve the velocity twice, the same as one step of 1
                    // s.
                    m_velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::abs(m_velocity[axis]) < 1) m_velocity[axis] = 0;
                    position[axis] += m_velocity[axis] * dt;
                } else {
                    m_velocity[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (m_dragging && inertia) {
            // Needs m_prevPosition from before the update further down. The blend evens out
            // jitter: at dt 0.02 the velocity moves 20% of the way to the new value.
            const Vector2 newVelocity = (content->anchoredPosition() - m_prevPosition) / dt;
            m_velocity = Vector2::Lerp(m_velocity, newVelocity, dt * 10);
        }
    }
    // Bounds are compared as well as position, so resizing the view or the content is reported
    // too. The position is stored after the call, so one set by a listener is not taken for a new
    // move.
    if (!SameBounds(m_viewBounds, m_prevViewBounds) || !SameBounds(m_contentBounds, m_prevContentBounds) ||
        !(content->anchoredPosition() == m_prevPosition)) {
        onValueChanged.Invoke(normalizedPosition());
        m_prevPosition = content->anchoredPosition();
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
    }
    m_scrolling = false;
}

Vector2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(const Vector2& v) {
    SetNormalizedPositionAxis(v.x, 0);
    SetNormalizedPositionAxis(v.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float cs = m_contentBounds.size().x, vs = m_viewBounds.size().x;
    // Content that fits has no hidden length to divide by, so the result is just 0 or 1.
    // Otherwise, content 300 wide starting 50 left of a view 100 wide gives 50 / 200 = 0.25.
    if (cs <= vs || Mathf::Approximately(cs, vs))
        return m_viewBounds.min().x > m_contentBounds.min().x ? 1.0f : 0.0f;
    return (m_viewBounds.min().x - m_contentBounds.min().x) / (cs - vs);
}

// Measured from the bottom: 0 shows the content's lower end, 1 its top.
float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float cs = m_contentBounds.size().y, vs = m_viewBounds.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs))
        return m_viewBounds.min().y > m_contentBounds.min().y ? 1.0f : 0.0f;
    return (m_viewBounds.min().y - m_contentBounds.min().y) / (cs - vs);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // With the view's minimum at 0, a hidden length of 200 and value 0.25, the content's minimum
    // belongs at -50. The value is not clamped, so one outside 0..1 places the content past an
    // edge.
    const float hidden = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
    const float contentMin = m_viewBounds.min()[axis] - value * hidden;
    Vector3 local = content->localPosition();
    const float newLocal = local[axis] + contentMin - m_contentBounds.min()[axis];
    if (std::abs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        content->SetLocalPosition(local);
        // Without this a running glide would carry the content away from the position just set.
        m_velocity[axis] = 0;
        UpdateBounds();
    }
}

} // namespace engine
