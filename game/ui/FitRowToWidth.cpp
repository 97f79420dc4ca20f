/*
 * Recomputes the row's scale late in each frame, after the ordinary updates.
 */
#include "game/ui/FitRowToWidth.h"

#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Grimward {

void FitRowToWidth::LateUpdate() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    const float needed = LayoutUtility::GetPreferredWidth(rt);
    const float room = rt->rect().width;
    // Needing 1200 units in 900 gives 0.75; a row that fits gets 1, never more.
    const float scale = needed > room && needed > 0 ? room / needed : 1.0f;
    if (std::abs(rt->localScale().x - scale) > 1e-4f) rt->SetLocalScale(Vector3(scale, scale, 1));
}

} // namespace Grimward
