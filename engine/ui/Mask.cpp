/*
 * Supplies the clip rectangle in canvas space and the hit test for a masked area, and reports a
 * change to the batcher whenever masking is switched on or off.
 */
#include "engine/ui/Mask.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(const Vector2& sp, Camera* cam) {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}

void RectMask2D::OnEnable() {
    UIBehaviour::OnEnable();
    CanvasBatcher::MarkChanged();
}

void RectMask2D::OnDisable() {
    UIBehaviour::OnDisable();
    CanvasBatcher::MarkChanged();
}

Rect RectMask2D::canvasRect() const {
    const Rect r = rectTransform()->worldRect();
    // Padding holds left, bottom, right, top; positive values shrink the clip.
    return Rect::MinMaxRect(r.x + padding.x, r.y + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
}

} // namespace engine
