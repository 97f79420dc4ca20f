/*
 * Reports the height of the tallest active child as the preferred height and asks for a new layout
 * through SetDirty, at once or a frame later when a rebuild is running.
 */
#include "game/arsenal/ui/ArmoryContentFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Grimward {

RectTransform* ArmoryContentFitter::rect() {
    // Looked up once and kept. It stays null when the transform is not a RectTransform, so callers
    // test the result.
    if (!m_Rect) m_Rect = dynamic_cast<RectTransform*>(transform());
    return m_Rect.get();
}

void ArmoryContentFitter::CalculateLayoutInputVertical() {
    // Active children of 120 and 300 beside a hidden one of 500 give 300; with no active child the
    // height is 0.
    float tallest = 0;
    for (Transform* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && rt->gameObject()->activeInHierarchy()) tallest = std::max(tallest, rt->sizeDelta().y);
    }
    m_prefferedHeight = tallest;
}

void ArmoryContentFitter::GetChildren() {
    // Cleared first, so repeated calls do not pile up duplicates.
    m_RectChildren.clear();
    for (Transform* child : transform()->children())
        if (auto* rt = dynamic_cast<RectTransform*>(child); rt && rt->gameObject()->activeInHierarchy())
            m_RectChildren.emplace_back(rt);
}

void ArmoryContentFitter::SetDirty() {
    if (!gameObject()->activeInHierarchy()) return;
    // A mark during a rebuild would be lost: ask again next frame.
    if (LayoutRebuilder::isRebuilding()) {
        StartCoroutine(DelayedSetDirty());
        return;
    }
    if (RectTransform* rt = rect()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

Routine ArmoryContentFitter::DelayedSetDirty() {
    co_await Wait::Frame();
    if (RectTransform* rt = rect()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

} // namespace Grimward
