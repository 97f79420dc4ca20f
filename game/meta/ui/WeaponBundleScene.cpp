/*
 * Fades the showcase lights in from dark and rotates through its cameras, both in real time, so a
 * changed time scale affects neither. Awake records the authored intensities before the fade
 * overwrites them, which lets every later enable fade to the same targets.
 */
#include "game/meta/ui/WeaponBundleScene.h"
#include "game/render/SpotLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Grimward {

void WeaponBundleScene::Awake() {
    if (light) m_initLightIntensity = light->intensity;
    if (lamp) m_initLampIntensity = lamp->intensity;
}

void WeaponBundleScene::OnEnable() {
    if (light || lamp) StartCoroutine(FadeLight());
    if (cameras.size() > 1) StartCoroutine(CycleCameras());
}

Routine WeaponBundleScene::FadeLight() {
    // The step is a share of the full fade: after 1.5 of the 3 seconds t is 0.5 and the lights
    // stand at half.
    for (float t = 0;; t += Time::unscaledDeltaTime / kFadeSeconds) {
        const float k = t >= 1 ? 1 : t;
        if (light) light->intensity = m_initLightIntensity * k;
        if (lamp) lamp->intensity = m_initLampIntensity * k;
        if (t >= 1) co_return;
        co_await Wait::Frame();
    }
}

// Needs a non-empty list, which OnEnable ensures. An empty slot still takes its turn.
Routine WeaponBundleScene::CycleCameras() {
    for (const auto& camera : cameras)
        if (camera) camera->gameObject()->SetActive(false);
    m_current = 0;
    if (cameras[0]) cameras[0]->gameObject()->SetActive(true);
    for (;;) {
        co_await Wait::Realtime(kCameraSeconds);
        if (cameras[size_t(m_current)]) cameras[size_t(m_current)]->gameObject()->SetActive(false);
        m_current = (m_current + 1) % int(cameras.size());
        if (cameras[size_t(m_current)]) cameras[size_t(m_current)]->gameObject()->SetActive(true);
    }
}

} // namespace Grimward
