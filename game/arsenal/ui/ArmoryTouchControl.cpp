/*
 * Moves content along its own y axis by 0.002 units per dragged pixel, so 100 pixels give 0.2.
 */
#include "game/arsenal/ui/ArmoryTouchControl.h"

#include "engine/core/Transform.h"

namespace Grimward {

void ArmoryTouchControl::OnDrag(PointerEventData& pointer) {
    if (content) content->Translate(Vector3(0, pointer.delta.y * kUnitsPerPixel, 0), Space::Self);
}

} // namespace Grimward
