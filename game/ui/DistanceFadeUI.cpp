/*
 * Blends the image between two colours by the vertical screen distance from the anchor to this
 * element.
 */
#include "game/ui/DistanceFadeUI.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Grimward {

namespace {
Camera* EventCamera(const Transform* t) {
    const GameObject* go = t->gameObject();
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    // An overlay canvas is drawn without a camera, and the conversion expects null for it.
    if (!canvas || canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->rootCanvas()->worldCamera.get();
}

float ScreenY(const Transform* t) {
    return RectTransformUtility::WorldToScreenPoint(EventCamera(t), t->position()).y;
}
} // namespace

void DistanceFadeUI::UpdateFade(Vector2) {
    if (!anchorPoint || !image || color1distance == 0) return;
    // With color1distance 100, 25 pixels above the anchor gives t = 0.25; level with it or below
    // gives Color2.
    const float t = Mathf::Clamp01((ScreenY(transform()) - ScreenY(anchorPoint.get())) / color1distance);
    image->color = Color2 + (Color1 - Color2) * t;
}

} // namespace Grimward
