/*
 * Rescales each frame to the tighter axis: a 1000x600 panel in an 800x600 parent with margin 20
 * gets min(1, 0.76, 0.93) = 0.76. A parent smaller than its margins leaves the scale unchanged.
 */
#include "game/ui/ScaleToFitParent.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

void ScaleToFitParent::LateUpdate() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
    if (!parent) return;
    const Rect own = rt->rect(), room = parent->rect();
    if (own.width <= 0 || own.height <= 0) return;
    const float scale = std::min({1.0f, (room.width - 2 * margin) / own.width, (room.height - 2 * margin) / own.height});
    if (scale > 0 && std::abs(rt->localScale().x - scale) > 1e-4f) rt->SetLocalScale(Vector3(scale, scale, 1));
}

} // namespace Grimward
