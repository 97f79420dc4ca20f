/*
 * Shows the flash object, jitters it for a few frames and hides it again.
 */
#include "game/combat/weapons/MuzzleFlash.h"

#include "engine/core/Random.h"

namespace Grimward {

void MuzzleFlash::Fire() {
    gameObject()->SetActive(true);
    StartCoroutine(Flicker());
}

Routine MuzzleFlash::Flicker() {
    for (int i = 0; i < kFrames; ++i) {
        // Turns add up from frame to frame, while the scale is replaced each time.
        transform()->Rotate(Vector3::right, Random::Range(10.0f, 18.0f), Space::Self);
        transform()->SetLocalScale(Vector3::one * Random::Range(0.7f, 1.3f));
        co_await Wait::Frame();
    }
    gameObject()->SetActive(false);
}

} // namespace Grimward
