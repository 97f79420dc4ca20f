/*
 * Rebuilds a row of coloured segments that together fill the bar's width, measured at the moment
 * of the call; a later resize needs another Init.
 */
#include "game/missions/CampaignProgressSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Grimward {

void CampaignProgressSlider::Init(int totalCount, int current) {
    for (auto& segment : m_segments)
        if (segment) Object::Destroy(segment.get());
    m_segments.clear();
    if (totalCount <= 0) return;
    auto* own = dynamic_cast<RectTransform*>(transform());
    const float width = own ? own->rect().width : 0;
    // With a width of 396, 10 segments and a spacing of 4, each is (396 - 36) / 10 = 36 wide and
    // they start 40 apart. The early return above keeps the divisor from being zero.
    const float segmentWidth = (width - spacing * float(totalCount - 1)) / float(totalCount);
    for (int i = 0; i < totalCount; ++i) {
        GameObject* go = GameObject::Create("Segment" + std::to_string(i), transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Every fourth segment stands full height, the others half.
        const bool tall = (i + 1) % 4 == 0;
        rt->SetAnchors(Vector2(0, 0), Vector2(0, tall ? 1.0f : 0.5f));
        rt->SetPivot(Vector2(0, 0));
        rt->SetSizeDelta(Vector2(segmentWidth, 0));
        rt->SetAnchoredPosition(Vector2(float(i) * (segmentWidth + spacing), 0));
        auto* image = go->AddComponent<Image>();
        image->raycastTarget = false;
        // The index is zero-based: with current at 3, segments 0 to 2 are completed and 3 is
        // current. A value of totalCount or more marks all completed.
        image->color = i < current ? completedColor : i == current ? currentColor : notCompletedColor;
        m_segments.emplace_back(go);
    }
}

} // namespace Grimward
