/*
 * Rebuilds the bar from scratch on each Init: the old segments are destroyed, then new ones are
 * laid out left to right with the template's anchors, pivot, sprite and type. m_content holds the
 * live segments for the next CleanUp.
 */
#include "game/missions/ui/CampaignProgressSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Grimward {

void CampaignProgressSlider::CleanUp() {
    for (auto& segment : m_content)
        if (segment) Object::Destroy(segment->gameObject());
    m_content.clear();
}

void CampaignProgressSlider::Init(int totalCount, int current) {
    CleanUp();
    auto* templateRt = level ? dynamic_cast<RectTransform*>(level->transform()) : nullptr;
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (templateRt && own && totalCount > 0) {
        // There is one gap fewer than segments, hence the added spacing: a 396 wide bar with 10
        // segments and spacing 4 gives 400 / 10 - 4 = 36, and ten segments plus nine gaps fill
        // 396.
        const float w = (own->rect().width + spacing) / float(totalCount) - spacing;
        const Vector2 size = templateRt->sizeDelta();
        float x = 0;
        for (int i = 1; i <= totalCount; ++i) {
            GameObject* go = GameObject::Create("Segment" + std::to_string(i), templateRt->parent());
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetAnchors(templateRt->anchorMin(), templateRt->anchorMax());
            rt->SetPivot(templateRt->pivot());
            rt->SetSizeDelta(Vector2(w, i % 4 == 0 ? size.y : size.y * 0.5f));
            rt->SetAnchoredPosition(Vector2(x, templateRt->anchoredPosition().y));
            auto* image = go->AddComponent<Image>();
            image->sprite = level->sprite;
            image->type = level->type;
            image->raycastTarget = false;
            image->color = i < current ? completedColor : i == current ? currentColor : notCompletedColor;
            m_content.emplace_back(image);
            x += w + spacing;
        }
    }
    // The template lends only its look; it is hidden even when nothing was built.
    if (level) level->gameObject()->SetActive(false);
}

} // namespace Grimward
