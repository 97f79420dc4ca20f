#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <array>
#include <cstdint>

namespace engine {

class Canvas;

// The transform of interface objects: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot and an offset. anchoredPosition is kept when the parent's size changes;
// the inherited localPosition follows it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { m_isRect = true; }
    // The transform as a RectTransform, or null (no cast: the transform says what it is).
    static RectTransform* Of(Transform* t) {
        return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
    }

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector3 anchoredPosition3D() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetAnchoredPosition3D(const Vector3& v);
    void SetSizeDelta(const Vector2& v);
    // Edge offsets from the anchors: offsetMin is the lower-left corner's, offsetMax the upper-right's.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (pivot at the origin).
    Rect rect() const;
    // Size along an axis, keeping anchors: adjusts sizeDelta.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    // Corners in world space (for an overlay canvas: screen pixels), in the order bottom-left,
    // top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // World-space axis-aligned bounds of the corners, as x/y.
    Rect worldRect() const;

    RectTransform* parentRect() const;
    // Bumped whenever this rectangle's size, placement or hierarchy changes; caches compare it.
    uint64_t version() const { return m_version; }
    // Bumped on any change anywhere in interface transforms.
    static uint64_t globalVersion() { return s_globalVersion; }
    // Tells the canvases this rectangle is drawn on (its enabled ancestors' canvases and its own)
    // that something on them changed, so only those re-batch.
    void MarkCanvasesChanged();

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnLocalChanged() override;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRectOrZero() const;
    void ApplyPosition();
    void ApplyPosition(const Rect& parentRect);
    // This rectangle's size changed: children re-place themselves.
    void PropagateSizeChange();
    void Touch();
    void FindCanvases();

    Vector2 m_anchorMin{0.5f, 0.5f}, m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0, 0};
    Vector2 m_sizeDelta{100, 100};
    bool m_applying = false;
    uint64_t m_version = 1;
    static inline uint64_t s_globalVersion = 1;
    // The canvases above, nearest first (the root last when there are more than fit); valid while
    // m_canvasStamp matches the batcher's change count (canvases enabled or disabled) and the
    // parent is unchanged.
    static constexpr int kCanvasChain = 6;
    Canvas* m_canvases[kCanvasChain] = {};
    int m_canvasCount = 0;
    uint64_t m_canvasStamp = 0;
};

} // namespace engine
