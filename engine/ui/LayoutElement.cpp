/*
 * Notices changed layout settings during the canvas poll and asks for a new layout, and sizes a
 * fitter's rectangle from what LayoutUtility reports.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include <algorithm>

namespace engine {

void LayoutElement::OnCanvasPoll() {
    const float now[8] = {float(m_ignoreLayout), m_minWidth,      m_minHeight,      m_preferredWidth,
                          m_preferredHeight,     m_flexibleWidth, m_flexibleHeight, float(m_layoutPriority)};
    // m_last starts as all zeros, so an element with default values, whose unset sizes are -1,
    // marks its parent on the first poll.
    if (!std::equal(now, now + 8, m_last)) {
        std::copy(now, now + 8, m_last);
        MarkParentLayoutDirty();
    }
}

void ContentSizeFitter::OnCanvasPoll() {
    if (horizontalFit != m_lastH || verticalFit != m_lastV) {
        m_lastH = horizontalFit;
        m_lastV = verticalFit;
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

// Each axis has its own mode, and Unconstrained leaves the size on that axis untouched.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = rectTransform();
    if (mode == FitMode::Unconstrained || !rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

} // namespace engine
