/*
 * Repositions in LateUpdate, after the frame's Update moves; without anchor or camera it stays
 * put.
 */
#include "game/ui/PinUI.h"

#include "engine/render/Camera.h"

namespace Grimward {

void PinUI::LateUpdate() {
    Camera* cam = Camera::main();
    if (!anchor || !cam) return;
    transform()->SetPosition(cam->WorldToScreenPoint(anchor->position() + offset));
}

} // namespace Grimward
