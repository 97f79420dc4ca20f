/*
 * Derives a rectangle from its parent's rectangle plus anchors, pivot, size delta and anchored
 * position, and keeps the transform's local position in step with them. The rectangle is
 * recomputed up the parent chain on each request, while the local position is stored. Most setters
 * write their fields, call ApplyPosition, then either PropagateSizeChange when the size or pivot
 * may differ or just Touch for a plain move. Changes arriving from the transform side run the
 * other way and recompute the anchored position from the local one.
 */
#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    return Of(parent());
}

Rect RectTransform::ParentRectOrZero() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect(0, 0, 0, 0);
}

Rect RectTransform::rect() const {
    const Rect pr = ParentRectOrZero();
    // The anchors claim a share of the parent and the size delta adds to it: parent width 200,
    // anchors 0.25 to 0.75 and delta 10 give 110. The origin is the pivot, so with pivot 0.5 x
    // starts at -55.
    const Vector2 size(pr.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                       pr.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y);
    return Rect(-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y);
}

// The point in the parent's local space that the anchored position is measured from: the spot
// between the two anchors at the pivot's fraction. When both anchors coincide the pivot has no
// influence.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    const float ax = m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x;
    const float ay = m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {m_anchoredPosition.x, m_anchoredPosition.y, localPosition().z};
}

void RectTransform::Touch() {
    ++m_version;
    ++s_globalVersion;
    MarkCanvasesChanged();
}

void RectTransform::FindCanvases() {
    m_canvasCount = 0;
    Canvas* root = nullptr;
    for (Transform* t = this; t; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (!c || !c->isActiveAndEnabled()) continue;
        root = c;
        if (m_canvasCount < kCanvasChain) m_canvases[m_canvasCount++] = c;
    }
    // Canvases are stored nearest first, up to kCanvasChain of them. On a deeper chain the last
    // slot is given to the outermost canvas, so that one is still marked and only those between
    // are dropped.
    if (root && m_canvases[m_canvasCount - 1] != root) m_canvases[m_canvasCount - 1] = root;
    m_canvasStamp = CanvasBatcher::changeCount();
}

void RectTransform::MarkCanvasesChanged() {
    // The cached chain is reused while the batcher's change count stands still, which spares
    // walking all ancestors on every change.
    if (m_canvasStamp != CanvasBatcher::changeCount()) FindCanvases();
    for (int i = 0; i < m_canvasCount; ++i) m_canvases[i]->MarkContentChanged();
}

void RectTransform::ApplyPosition() {
    ApplyPosition(ParentRectOrZero());
}

void RectTransform::ApplyPosition(const Rect& parentRect) {
    const Vector2 ref = AnchorReference(parentRect);
    const Vector3 lp = localPosition();
    const Vector3 target(ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, lp.z);
    if (target.x == lp.x && target.y == lp.y) return;
    // While this is set OnLocalChanged leaves the anchored position alone; it is the source of the
    // value being written and must not be derived back from it.
    m_applying = true;
    SetLocalPosition(target);
    m_applying = false;
}

// Each direct child is placed against the rectangle computed once here, then stretched children
// recurse. The layout rebuilder is told last, so descendants report before their ancestors and
// find their positions already updated.
void RectTransform::PropagateSizeChange() {
    Touch();
    const Rect r = rect();
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = Of(GetChild(i))) {
            child->ApplyPosition(r);
            // A child anchored to one point keeps its size, so nothing inside it moves or re-meshes:
            // resizing a list's content stays one pass over its cards.
            if (!(child->m_anchorMin == child->m_anchorMax)) child->PropagateSizeChange();
        }
    LayoutRebuilder::OnRectTransformDimensionsChange(this);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    ApplyPosition();
    PropagateSizeChange();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    ApplyPosition();
    PropagateSizeChange();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyPosition();
    PropagateSizeChange();
}

void RectTransform::SetPivot(const Vector2& v) {
    if (v == m_pivot) return;
    m_pivot = v;
    ApplyPosition();
    PropagateSizeChange();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    if (v.x == m_anchoredPosition.x && v.y == m_anchoredPosition.y) return;
    m_anchoredPosition = v;
    ApplyPosition();
    // Moving leaves the size as it was, so children keep their rectangles and need no pass.
    Touch();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    m_anchoredPosition = Vector2(v.x, v.y);
    const Vector2 ref = AnchorReference(ParentRectOrZero());
    m_applying = true;
    SetLocalPosition(Vector3(ref.x + v.x, ref.y + v.y, v.z));
    m_applying = false;
    Touch();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (v.x == m_sizeDelta.x && v.y == m_sizeDelta.y) return;
    m_sizeDelta = v;
    // The reference point does not depend on the size delta, so the object's own local position
    // stays valid and only the children are re-placed.
    PropagateSizeChange();
}

Vector2 RectTransform::offsetMin() const {
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2(1, 1) - m_pivot);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    // Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and
    // position 0 the minimum is -50; setting -30 gives offset 20, size 80 and position 10, and the
    // maximum stays 50.
    const Vector2 offset = v - offsetMin();
    SetSizeDelta(m_sizeDelta - offset);
    SetAnchoredPosition(m_anchoredPosition + Vector2::Scale(offset, Vector2(1, 1) - m_pivot));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    SetSizeDelta(m_sizeDelta + offset);
    SetAnchoredPosition(m_anchoredPosition + Vector2::Scale(offset, m_pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = int(axis);
    const Rect pr = ParentRectOrZero();
    const float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = m_sizeDelta;
    // Solves rect() for the size delta: a size of 150 in a parent 200 wide with anchors 0 and 1
    // needs -50.
    sd[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = m_anchorMin, amax = m_anchorMax, sd = m_sizeDelta, ap = m_anchoredPosition;
    amin[axis] = anchor;
    amax[axis] = anchor;
    sd[axis] = size;
    // Positions count from the chosen edge, so insets from the right or top are negative. Inset
    // 10, size 50 and pivot 0.5 give 35 from the left edge and -35 from the right.
    ap[axis] = end ? -inset - size * (1 - m_pivot[axis]) : inset + size * m_pivot[axis];
    // Layout groups place every child on every pass; a child whose size and anchors stay put keeps
    // its subtree untouched (no re-meshing of everything inside), and one that only moves is
    // re-placed like SetAnchoredPosition.
    auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
    const bool resized = !same(amin, m_anchorMin) || !same(amax, m_anchorMax) || !same(sd, m_sizeDelta);
    const bool moved = !same(ap, m_anchoredPosition);
    if (!resized && !moved) return;
    m_anchorMin = amin;
    m_anchorMax = amax;
    m_sizeDelta = sd;
    m_anchoredPosition = ap;
    ApplyPosition();
    if (resized)
        PropagateSizeChange();
    else
        Touch();
}

// With a zero size delta the object takes exactly the parent's size, whatever the pivot. There is
// no check for unchanged values, so every call passes through the stretched subtree.
void RectTransform::Stretch() {
    m_anchorMin = Vector2(0, 0);
    m_anchorMax = Vector2(1, 1);
    m_sizeDelta = Vector2(0, 0);
    m_anchoredPosition = Vector2(0, 0);
    ApplyPosition();
    PropagateSizeChange();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.x, r.y, 0), Vector3(r.x, r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4 m = localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

// The axis-aligned bounds of the four transformed corners; for a rotated object this is larger
// than the object itself.
Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void RectTransform::OnParentChanged() {
    // The canvases it left lose what it drew; those it joined are found again.
    if (m_canvasStamp == CanvasBatcher::changeCount())
        for (int i = 0; i < m_canvasCount; ++i) m_canvases[i]->MarkContentChanged();
    m_canvasStamp = 0;
    // The transform kept its local position: read the offset against the new parent.
    const Vector2 ref = AnchorReference(ParentRectOrZero());
    const Vector3 lp = localPosition();
    m_anchoredPosition = Vector2(lp.x - ref.x, lp.y - ref.y);
    // Anchors that span a share of the parent give a different size under the new one, so the
    // subtree is updated even though the local position stayed.
    PropagateSizeChange();
    if (auto* p = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(p);
}

void RectTransform::OnChildrenChanged() {
    Touch();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// Code that writes the local position directly ends up here, and the anchored position is
// recomputed as the inverse of ApplyPosition. Without this the next ApplyPosition would pull the
// object back to its old place.
void RectTransform::OnLocalChanged() {
    Touch();
    if (m_applying) return;
    const Vector2 ref = AnchorReference(ParentRectOrZero());
    const Vector3 lp = localPosition();
    m_anchoredPosition = Vector2(lp.x - ref.x, lp.y - ref.y);
}

} // namespace engine
