/*
 * Copies the parent's world position on the chosen axes and keeps its own coordinate on the
 * others.
 */
#include "game/combat/camera/PointConstrain.h"

namespace Grimward {

void PointConstrain::UpdatePosition() {
    if (!parent) return;
    const Vector3 own = transform()->position();
    const Vector3 p = parent->position();
    transform()->SetPosition(Vector3(x ? p.x : own.x, y ? p.y : own.y, z ? p.z : own.z));
}

} // namespace Grimward
