/*
 * Turns a light's mode and settings into a working strength each frame and packs it with position
 * and direction for the shaders. OnEnable adds the light to the pipeline's list and OnDisable
 * takes it out, so the pipeline reads enabled lights. Update writes m_intensity and GetLightInfo
 * reads it, while FlashAndFade changes intensity and relies on Update to copy it across.
 */
#include "game/render/PointLight.h"
#include "game/render/RenderPipeline.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Perlin.h"

#include <algorithm>

namespace Grimward {

void PointLight::Start() {
    m_intensity = intensity;
}

void PointLight::OnEnable() {
    m_intensity = intensity;
    RenderPipeline::Register(this);
    const float now = Time::time;
    if (lightMode == LightMode::Flashing) {
        m_intensity = 0;
        nextFlashTime = now + Random::Range(minTime, maxTime);
    } else if (lightMode == LightMode::Flickering) {
        m_intensity = FlickerIntensity(now);
    }
}

void PointLight::OnDisable() {
    RenderPipeline::Unregister(this);
}

float PointLight::FlickerIntensity(float now) const {
    const float noise = std::clamp(Perlin::Noise01(now * frequency, now * frequency), 0.0f, 1.0f);
    return minIntensity + noise * (maxIntensity - minIntensity);
}

void PointLight::Update() {
    const float now = Time::time;
    switch (lightMode) {
    case LightMode::Flashing:
        // From 200 at a rate of 5 a flash is gone after 40 frames; the value then runs below zero,
        // which GetLightInfo clamps.
        m_intensity -= decayRate; // per frame, as the fixtures were tuned
        if (now > nextFlashTime) {
            m_intensity = intensity;
            nextFlashTime = now + Random::Range(minTime, maxTime);
        }
        break;
    case LightMode::Flickering:
        m_intensity = FlickerIntensity(now);
        break;
    case LightMode::None:
        m_intensity = intensity;
        break;
    }
}

LightInfo PointLight::GetLightInfo() const {
    const Vector3 f = transform()->forward();
    LightInfo info;
    if (directional) {
        info.position = Vector4(-f.x, -f.y, -f.z, 0);
    } else {
        const Vector3 p = transform()->position();
        info.position = Vector4(p.x, p.y, p.z, 1);
    }
    info.direction = Vector4(-f.x, -f.y, -f.z, 1);
    const float k = std::max(0.0f, m_intensity);
    info.color =
        Color(color.r * color.r * k, color.g * color.g * k, color.b * color.b * k, color.a * color.a * k);
    return info;
}

void PointLight::FlashAndFade(float flashScale, float decay) {
    // Only the None mode copies intensity every frame, so the light turns steady first, at the
    // middle of its range: 30 for 20 to 40.
    if (lightMode != LightMode::None) {
        lightMode = LightMode::None;
        intensity = (minIntensity + maxIntensity) * 0.5f;
    }
    intensity *= flashScale;
    if (gameObject()->activeInHierarchy()) StartCoroutine(FadeRoutine(decay));
}

Routine PointLight::FadeRoutine(float decay) {
    // Ends for a decay below 1: at 0.5, a start of 200 takes 11 frames.
    while (intensity > 0.1f) {
        intensity *= decay;
        co_await Wait::Frame();
    }
}

} // namespace Grimward
