/*
 * Runs an endless coroutine that rotates the object by stepAngle and waits stepDuration, from
 * enabling until disabling.
 */
#include "game/ui/LoadingIcon.h"

#include "engine/core/Transform.h"

namespace Grimward {

void LoadingIcon::OnEnable() {
    StartCoroutine(Spin());
}

void LoadingIcon::OnDisable() {
    StopAllCoroutines();
}

Routine LoadingIcon::Spin() {
    for (;;) {
        transform()->Rotate(Vector3(0, 0, stepAngle), Space::Self);
        co_await Wait::Realtime(stepDuration);
    }
}

} // namespace Grimward
