/*
 * Eases this object's position and rotation toward a target once a frame, or snaps straight to it
 * on request.
 */
#include "game/missions/ui/HKCameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Grimward {

void HKCameraFollow::JumpToTarget(Transform* newTarget) {
    target = newTarget;
    if (!newTarget) return;
    transform()->SetPositionAndRotation(newTarget->position(), newTarget->rotation());
}

void HKCameraFollow::LateUpdate() {
    if (!target) return;
    // At speed 1, a 0.02 s frame closes 2% of the gap.
    const float t = speed * Time::deltaTime;
    Transform* own = transform();
    own->SetPositionAndRotation(Vector3::Lerp(own->position(), target->position(), t),
                                Quaternion::Lerp(own->rotation(), target->rotation(), t));
}

} // namespace Grimward
