/*
 * Glides a camera from an anchor's pose to its own resting pose, one step per frame in a
 * coroutine. Init picks the goal and starts the routine; SpeedUp only sets a flag that the running
 * loop reads.
 */
#include "game/combat/camera/CSRCameraMove.h"

#include "engine/core/Time.h"

namespace Grimward {

void CSRCameraMove::Init() {
    Transform* t = transform();
    // Captured once: on a later call the transform may still be mid-glide, which would shift the
    // goal.
    if (firstTime) {
        firstTime = false;
        targetPosition = t->localPosition();
        targetRotation = t->localRotation();
    }
    // The glide works in local terms; the anchor's world pose is its start.
    if (StartCamera) t->SetLocalPositionAndRotation(StartCamera->position(), StartCamera->rotation());
    currentSpeed = speed;
    speedUp = false;
    StartCoroutine(MoveCamera());
}

Routine CSRCameraMove::MoveCamera() {
    Transform* t = transform();
    // Each step covers a share of the remaining gap, so the loop stops at 0.05 and the last line
    // closes the rest.
    while (Vector3::Distance(t->localPosition(), targetPosition) > 0.05f) {
        const float k = currentSpeed * Time::deltaTime;
        t->SetLocalPositionAndRotation(Vector3::Lerp(t->localPosition(), targetPosition, k),
                                       Quaternion::Lerp(t->localRotation(), targetRotation, k));
        if (speedUp) currentSpeed += 0.05f;
        co_await Wait::Frame();
    }
    t->SetLocalPositionAndRotation(targetPosition, targetRotation);
}

} // namespace Grimward
