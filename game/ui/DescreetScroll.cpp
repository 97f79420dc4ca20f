/*
 * Listens to the scroll view on the same object and snaps its content after each reported move.
 */
#include "game/ui/DescreetScroll.h"

#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace Grimward {

void DescreetScroll::Start() {
    auto* scroll = GetComponent<ScrollRect>();
    if (!scroll) return;
    scroll->onValueChanged.Add(this, &DescreetScroll::PositionToInt);
    rt = scroll->content.get();
}

void DescreetScroll::OnDestroy() {
    if (auto* scroll = GetComponent<ScrollRect>())
        scroll->onValueChanged.Remove(this, &DescreetScroll::PositionToInt);
}

void DescreetScroll::PositionToInt(Vector2) {
    if (!rt) return;
    const Vector2 at = rt->anchoredPosition();
    // Floor rounds towards minus infinity, so (10.7, -3.2) becomes (10, -4).
    rt->SetAnchoredPosition(Vector2(std::floor(at.x), std::floor(at.y)));
}

} // namespace Grimward
