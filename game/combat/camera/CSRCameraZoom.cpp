/*
 * Eases a camera's field of view toward a target with one coroutine at a time. Every request stops
 * the running change first, so two targets never pull against each other; Start records the
 * resting value that the default preset and Restore return to.
 */
#include "game/combat/camera/CSRCameraZoom.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Grimward {

void CSRCameraZoom::Start() {
    cam = gameObject()->GetComponent<Camera>();
    if (cam) defaultFOV = cam->fieldOfView;
    m_started = true;
}

void CSRCameraZoom::SetFOV(FovPreset preset) {
    switch (preset) {
    case FovPreset::DEFAULT:
        SetFOV(defaultFOV, toDefaultSpeed);
        break;
    case FovPreset::FIRE:
        SetFOV(fireFOV, toFireSpeed);
        break;
    case FovPreset::RUN:
        SetFOV(runFOV, toRunSpeed);
        break;
    }
}

void CSRCameraZoom::SetFOV(float target, float speed) {
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) StartCoroutine(ChangeFOV(target, speed));
}

void CSRCameraZoom::Restore() {
    StopAllCoroutines();
    // Before Start has run, defaultFOV is still the field's initial value and not the camera's
    // own, so it must not be written.
    if (cam && m_started) cam->fieldOfView = defaultFOV;
}

Routine CSRCameraZoom::ChangeFOV(float target, float speed) {
    while (cam && std::fabs(target - cam->fieldOfView) > 0.01f) {
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, target, speed * Time::deltaTime);
        co_await Wait::Frame();
    }
}

} // namespace Grimward
