/*
 * Shakes a camera by noise: each AddShake starts a routine that writes the shared shakeRot, and
 * LateUpdate applies it. Overlapping shakes don't add up, as the last routine to write in a frame
 * wins.
 */
#include "game/combat/camera/CSRCameraShake.h"

#include "engine/core/Time.h"
#include "engine/math/Perlin.h"

namespace Grimward {

void CSRCameraShake::AddShake(float magnitude, float frequency, float decay) {
    StartCoroutine(DoShake(magnitude, frequency, decay));
}

void CSRCameraShake::LateUpdate() {
    transform()->SetLocalRotation(shakeRot);
}

Routine CSRCameraShake::DoShake(float amplitude, float frequency, float decay) {
    const float offset = Time::time;
    while (amplitude > 0) {
        const float s = frequency * Time::time + offset;
        const float nx = Perlin::Noise01(s, s + 0.42f);
        const float ny = Perlin::Noise01(s + 0.12f, s + 0.7f);
        const float x = (nx - 0.5f) * shakeAmplitude.x * amplitude;
        const float y = (ny - 0.5f) * shakeAmplitude.y * amplitude;
        // The decay is per frame, not per second: amplitude 1 with decay 0.05 lasts about 20
        // frames. A decay of zero would never end the loop.
        amplitude -= decay;
        shakeRot = Quaternion::FromToRotation(Vector3(0, 0, 1), Vector3(x, y, 1));
        co_await Wait::Frame();
    }
}

} // namespace Grimward
