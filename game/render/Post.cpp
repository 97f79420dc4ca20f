#include "game/render/Post.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Grimward {

void Post::Awake() {
    m_image = gameObject()->GetComponent<PostImageEffect>();
    if (!m_image) m_image = gameObject()->AddComponent<PostImageEffect>();
    m_image->post = this;
    m_image->SetEnabled(false);
}

bool Post::active() const {
    return blur || m_exposure != 1 || ScreenFade != 1;
}

void Post::LateUpdate() {
    if (m_image && m_image->enabled() != active()) m_image->SetEnabled(active());
}

void Post::Flash(float intensity, float duration) {
    StopCoroutine(m_routine);
    m_routine = StartCoroutine(FlashRoutine(intensity, duration));
}

void Post::FadeIn(float duration) {
    StopCoroutine(m_routine);
    m_routine = StartCoroutine(FadeRoutine(0, 1, duration));
}

void Post::FadeOut(float duration) {
    StopCoroutine(m_routine);
    m_routine = StartCoroutine(FadeRoutine(1, 0, duration));
}

void Post::Restore() {
    StopCoroutine(m_routine);
    m_exposure = 1;
    blur = false;
    ScreenFade = 1;
    if (m_image) m_image->SetEnabled(false);
}

void Post::OnDisable() {
    // A camera hidden mid-effect (a battle that ends, a routine cut off) comes back clean.
    Restore();
}

Routine Post::FlashRoutine(float intensity, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        m_exposure = Mathf::Lerp(intensity, 1, elapsed / duration);
        co_await Wait::Frame();
        elapsed += Time::unscaledDeltaTime;
    }
    m_exposure = 1;
}

Routine Post::FadeRoutine(float from, float to, float duration) {
    m_exposure = from;
    const float rate = duration > 0 ? 1 / duration : Mathf::Infinity;
    while (m_exposure != to) {
        co_await Wait::Frame();
        const float step = rate * Time::unscaledDeltaTime;
        m_exposure = to > from ? std::min(to, m_exposure + step) : std::max(to, m_exposure - step);
    }
}

void PostImageEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!m_material) m_material = std::make_shared<Material>(Shader::Find("Hidden/Post"));
    const float exposure = post ? post->exposure() * post->ScreenFade : 1;
    m_material->SetFloat("_Exposure", exposure);
    m_material->SetFloat("_Blur", post && post->blur ? 1.0f : 0.0f);
    Graphics::Blit(static_cast<Texture*>(source), destination, m_material.get());
}

} // namespace Grimward
