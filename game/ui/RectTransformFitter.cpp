/*
 * Takes the largest sizeDelta height among the direct children active in the hierarchy, keeps the
 * width and asks for a layout rebuild. With no such child the height becomes 0. Call Fit after
 * children change.
 */
#include "game/ui/RectTransformFitter.h"

#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace Grimward {

void RectTransformFitter::Fit() {
    if (!m_Rect) m_Rect = dynamic_cast<RectTransform*>(transform());
    if (!m_Rect) return;
    float height = 0;
    for (int i = 0; i < m_Rect->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(m_Rect->GetChild(i));
        if (child && child->gameObject()->activeInHierarchy())
            height = std::max(height, child->sizeDelta().y);
    }
    m_Rect->SetSizeDelta(Vector2(m_Rect->sizeDelta().x, height));
    LayoutRebuilder::MarkLayoutForRebuild(m_Rect.get());
}

} // namespace Grimward
