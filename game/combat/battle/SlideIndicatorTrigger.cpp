/*
 * Casts a ray ahead each frame and requests the marker of a slide target it meets.
 */
#include "game/combat/battle/SlideIndicatorTrigger.h"

#include "game/combat/battle/SlideIndicator.h"

#include "engine/physics/Physics.h"

namespace Grimward {

void SlideIndicatorTrigger::LateUpdate() {
    if (m_slidedistance <= 0.0f) return;
    // Only the object's z matters: x stays 0, height 1, and the ray starts 1.1 ahead.
    const Vector3 origin(0.0f, 1.0f, transform()->position().z + 1.1f);
    for (const RaycastHit& hit : Physics::RaycastAll(origin, Vector3::forward, m_slidedistance)) {
        if (!hit.transform) continue;
        if (auto* indicator = hit.transform->gameObject()->GetComponent<SlideIndicator>()) {
            indicator->EnableSlideIndication();
            return;
        }
    }
}

} // namespace Grimward
