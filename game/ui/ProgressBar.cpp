/*
 * Builds a row of images from one template and shows a value by colouring them. Init sets the
 * segment count that SetValue clamps against, so it has to run before a value above zero can
 * stick.
 */
#include "game/ui/ProgressBar.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Grimward {

void ProgressBar::Init(int count) {
    for (auto& s : segments)
        if (s) Object::Destroy(s->gameObject());
    segments.clear();
    segmentsCount = std::max(0, count);
    if (!segment) return;
    for (int i = 0; i < segmentsCount; ++i) segments.push_back(CopyOfTemplate());
    segment->gameObject()->SetActive(false);
    // Recolours the new copies with the value held before: 5 becomes 3 when the bar is rebuilt
    // with three segments.
    SetValue(m_value);
}

// Copies just the layout and image fields listed here; children and other components of the
// template are not carried over.
Image* ProgressBar::CopyOfTemplate() {
    RectTransform* from = segment->rectTransform();
    GameObject* go = GameObject::Create(segment->gameObject()->name, from->parent());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(from->anchorMin(), from->anchorMax());
    rt->SetPivot(from->pivot());
    rt->SetSizeDelta(from->sizeDelta());
    rt->SetAnchoredPosition3D(from->anchoredPosition3D());
    rt->SetLocalRotation(from->localRotation());
    rt->SetLocalScale(from->localScale());
    auto* image = go->AddComponent<Image>();
    image->sprite = segment->sprite;
    image->type = segment->type;
    image->preserveAspect = segment->preserveAspect;
    image->color = segment->color;
    image->raycastTarget = segment->raycastTarget;
    image->material = segment->material;
    go->SetActive(true);
    return image;
}

void ProgressBar::SetValue(int v) {
    m_value = std::clamp(v, 0, segmentsCount);
    for (int i = 0; i < int(segments.size()); ++i)
        if (segments[size_t(i)]) segments[size_t(i)]->color = i < m_value ? fillColor : bgColor;
}

} // namespace Grimward
