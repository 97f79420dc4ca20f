/*
 * Runs small independent effects that write straight to a canvas group, material, transform,
 * animator or light. The three flashes are coroutines, and playing one again stops its running
 * routine first, so two routines do not fight over the same value. EnabledFlash fades on unscaled
 * time and so continues while game time is paused; Flash and HitFlash follow game time.
 */
#include "game/render/VisualEffects.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Perlin.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace Grimward {

void EnabledFlash::Awake() {
    if (!cg) cg = GetComponent<CanvasGroup>();
}

void EnabledFlash::OnEnable() {
    if (flashOnEnable) Play();
}

void EnabledFlash::OnDisable() {
    StopCoroutine(m_routine);
    if (cg) cg->alpha = 0;
}

void EnabledFlash::Play() {
    StopCoroutine(m_routine);
    // On an inactive object the request is dropped, not kept for later.
    if (gameObject()->activeInHierarchy()) m_routine = StartCoroutine(PlayRoutine());
}

Routine EnabledFlash::PlayRoutine() {
    float a = 1, s = 1;
    while (a > 0) {
        if (cg) cg->alpha = a;
        transform()->SetLocalScale(Vector3(s, s, s));
        // A duration of 0 or less takes the whole alpha at once, so the flash lasts one frame
        // instead of dividing by zero.
        a -= duration > 0 ? Time::unscaledDeltaTime / duration : 1;
        s += scaleDelta; // per frame
        co_await Wait::Frame();
    }
    if (cg) cg->alpha = 0;
}

void Flash::OnEnable() {
    // Hidden before the optional play, so with playOnEnable off the group stays invisible until
    // Play is called.
    if (FX) FX->alpha = 0;
    if (playOnEnable) Play();
}

void Flash::OnDisable() {
    Stop();
}

void Flash::Play() {
    StopCoroutine(m_routine);
    if (gameObject()->activeInHierarchy()) m_routine = StartCoroutine(PlayRoutine());
}

void Flash::Stop() {
    StopCoroutine(m_routine);
    if (FX) FX->alpha = 0;
}

Routine Flash::PlayRoutine() {
    if (FX) FX->alpha = 1;
    const float start = Time::time;
    while (Time::time < start + stillDuration) co_await Wait::Frame();
    while (FX && FX->alpha > 0) {
        // With fadeDuration 0.125 and a 0.025 s frame, alpha drops by 0.2 a frame; max stops it at
        // exactly 0, which ends the loop.
        FX->alpha = std::max(0.0f, FX->alpha - (fadeDuration > 0 ? Time::deltaTime / fadeDuration : 1));
        co_await Wait::Frame();
    }
}

void HitFlash::Start() {
    m_renderer = GetComponent<Renderer>();
}

void HitFlash::Flash() {
    StopCoroutine(m_routine);
    if (gameObject()->activeInHierarchy()) m_routine = StartCoroutine(FlashRoutine());
}

Routine HitFlash::FlashRoutine() {
    Color c(6 * 0.2f, 3 * 0.2f, 1 * 0.2f, 1 * 0.2f);
    float f = 1;
    while (f > 0) {
        // The factor multiplies the already dimmed color, so the fade is faster than linear: with
        // 0.05 s frames red goes 1.2, 0.96, 0.576.
        c = Color(c.r * f, c.g * f, c.b * f, c.a * f);
        if (m_renderer)
            if (auto m = m_renderer->material()) m->SetColor("_EmissionColor", c);
        f -= 4 * Time::deltaTime;
        co_await Wait::Frame();
    }
}

void Billboard::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Quaternion r = cam->transform()->rotation();
    // Copies the camera's orientation rather than aiming at its position; passing the camera's up
    // keeps its roll too.
    transform()->LookAt(transform()->position() + r * Vector3::forward, r * Vector3::up);
}

void Rotate::Update() {
    transform()->Rotate(speed * Time::deltaTime);
}

void Scale::Start() {
    m_baseScale = transform()->localScale().x;
}

void Scale::Update() {
    // Jitters from the stored base, so the offsets do not add up over time. Base 1 and amplitude
    // 0.1 stay between 0.9 and 1.1.
    const float s = m_baseScale + Random::Range(-amplitude, amplitude);
    transform()->SetLocalScale(Vector3(s, s, s));
}

void GravityDriveAnimation::Update() {
    // These angles are per frame, not per second; the small differences make the rings drift
    // apart.
    if (Ring1) Ring1->Rotate(Vector3::up, 0.09f);
    if (Ring2) Ring2->Rotate(Vector3::up, 0.1f);
    if (Ring3) Ring3->Rotate(Vector3::up, 0.11f);
}

void RandomFrameAnimation::OnEnable() {
    if (auto* animator = GetComponent<Animator>()) animator->Play(stateName, -1, Random::value());
}

void SwitchAnimation::OnEnable() {
    m_animator = GetComponent<Animator>();
    if (gameObject()->activeInHierarchy()) StartCoroutine(SwitchRoutine());
}

Routine SwitchAnimation::SwitchRoutine() {
    co_await Wait::Seconds(seconds);
    if (m_animator) m_animator->SetBool(boolName, true);
}

void DestroyAfterSeconds::Start() {
    Object::Destroy(gameObject(), seconds);
}

void LightFlickering::Update() {
    if (!light) return;
    // The clamp keeps the intensity inside range even if the noise overshoots; range (0.5, 2) with
    // noise 0.5 gives 1.25.
    const float noise = std::clamp(Perlin::Noise01(Time::time * frequency, seed), 0.0f, 1.0f);
    light->intensity = range.x + noise * (range.y - range.x);
}

} // namespace Grimward
