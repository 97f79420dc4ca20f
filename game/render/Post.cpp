#include "game/render/Post.h"
#include "game/render/RenderPipeline.h"
#include "game/render/RenderTierManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Grimward {

namespace {
constexpr float kReferenceWidth = 1920;

// One for the run: on the software rasteriser, a target let go while no view showed and made again
// for the next one raised the peak memory by its own size (the driver held the old buffers).
std::shared_ptr<RenderTexture>& Shared() {
    static std::shared_ptr<RenderTexture> shared;
    return shared;
}

// An application that stops takes its device's targets with it.
void ReleaseOnShutdown() {
    Application::RegisterModule("Post.MainTarget", {}, [] { Shared().reset(); });
}
} // namespace

std::shared_ptr<RenderTexture> Post::MainTarget(int width, int height) {
    auto& texture = Shared();
    if (texture && texture->width() == width && texture->height() == height) return texture;
    if (texture) {
        // A new resolution (the tier changed): the same target, made again at the new size.
        texture->Resize(width, height);
    } else {
        // A 3D camera needs a depth buffer; depth of field reads its depth from the alpha channel.
        texture = std::make_shared<RenderTexture>(width, height, 24);
        texture->name = "MainTarget";
        texture->SetAntiAliasing(kSamples);
        texture->SetWrapMode(TextureWrapMode::Clamp);
    }
    return texture;
}

void Post::OnEnable() {
    m_camera = GetComponent<Camera>();
    if (m_camera) m_camera->allowMSAA = true;
    m_material = std::make_shared<Material>(Shader::Find("Hidden/Post"));
    // Scenes may leave the lens textures unset: the game's own procedural ones serve.
    if (!LensDirt) LensDirt = Resources::Load<Texture>("Post/LensDirt");
    if (!Vignette) Vignette = Resources::Load<Texture>("Post/Vignette");
    m_material->SetTexture("_LensDirt", LensDirt);
    m_material->SetTexture("_VignetteTex", Vignette);
    WriteExposure();
    if (dofEnabled)
        Shader::EnableKeyword("DOF");
    else
        Shader::DisableKeyword("DOF");
    ReleaseOnShutdown();
}

void Post::OnDisable() {
    m_mainRenderTexture.reset();
    StopAllCoroutines();
    ScreenFade = 1;
    m_exposureMult = 1;
    FlashOffset = 0;
    // A camera hidden mid-effect (a battle that ends, a routine cut off) comes back clean.
    blur = false;
    m_material.reset();
    WriteExposure();
}

void Post::LateUpdate() {
    WriteExposure();
}

void Post::WriteExposure() const {
    const float k = exposure * m_exposureMult;
    Shader::SetGlobalVector("_Exposure", Vector4(tintColor.r * k, tintColor.g * k, tintColor.b * k, 1));
}

bool Post::active() const {
    return blur || m_exposureMult != 1 || ScreenFade != 1;
}

void Post::Restore() {
    StopAllCoroutines();
    m_exposureMult = 1;
    blur = false;
    ScreenFade = 1;
    FlashOffset = 0;
    WriteExposure();
}

void Post::OverExposure(float value) {
    ScreenFade = value;
    FlashOffset = (1 - value) * 0.5f;
}

void Post::FadeIn(float duration) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(FadeInRoutine(duration));
}

void Post::FadeOut(float duration) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(FadeOutRoutine(duration));
}

void Post::Flash(float intensity, float duration) {
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) StartCoroutine(FlashRoutine(intensity, duration));
}

Routine Post::FadeInRoutine(float duration) {
    m_exposureMult = 0;
    while (m_exposureMult < 1) {
        m_exposureMult += duration > 0 ? Time::unscaledDeltaTime / duration : 1;
        co_await Wait::Frame();
    }
    m_exposureMult = 1;
}

Routine Post::FadeOutRoutine(float duration) {
    m_exposureMult = 1;
    while (m_exposureMult > 0) {
        m_exposureMult -= duration > 0 ? Time::unscaledDeltaTime / duration : 1;
        co_await Wait::Frame();
    }
    m_exposureMult = 0;
}

Routine Post::FlashRoutine(float intensity, float duration) {
    m_exposureMult = 1;
    float t = 0;
    for (;;) {
        if (t >= 1) {
            m_exposureMult = 1;
            co_return;
        }
        t += duration > 0 ? Time::unscaledDeltaTime / duration : 1;
        m_exposureMult = Mathf::Lerp(intensity, 1, std::clamp(t, 0.0f, 1.0f));
        co_await Wait::Frame();
    }
}

void Post::OnPreRender() {
    // The camera calls its hooks whether or not they are enabled.
    if (!m_camera || !isActiveAndEnabled()) return;
    const Resolution res = RenderPipeline::GetResolution();
    m_mainRenderTexture = MainTarget(res.width, res.height);
    m_camera->targetTexture = m_mainRenderTexture;
    // The clear colour is part of the 3D view: it fades with the exposure.
    m_savedBackground = m_camera->backgroundColor;
    const float k = exposure * m_exposureMult;
    m_camera->backgroundColor =
        Color(m_savedBackground.r * tintColor.r * k, m_savedBackground.g * tintColor.g * k,
              m_savedBackground.b * tintColor.b * k, m_savedBackground.a);
}

void Post::OnPostRender() {
    if (!m_camera || !m_mainRenderTexture) return;
    m_camera->targetTexture = nullptr;
    m_camera->backgroundColor = m_savedBackground;
    Graphics::SetRenderTarget(nullptr);
    m_mainRenderTexture->Resolve();
}

Post::GlowPlan Post::PlanGlow(int w, int h) const {
    float f = GlowSize * (float(w) / kReferenceWidth) * 0.12f;
    if (w > 720) return {w / 4, h / 4, f, true};
    return {w / 2, h / 2, f * 2, false};
}

void Post::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!source) return;
    RenderTierManager* tier = RenderPipeline::renderPipeline ? RenderPipeline::renderTier() : nullptr;
    source->SetFilterMode(tier ? tier->filterMode : FilterMode::Bilinear);
    if (bypassPost || !m_material) {
        Graphics::Blit(static_cast<Texture*>(source), destination);
        return;
    }
    if (SquaredGlow && !blur)
        m_material->EnableKeyword("SQUARED_GLOW");
    else
        m_material->DisableKeyword("SQUARED_GLOW");

    const int w = source->width(), h = source->height();
    const GlowPlan plan = PlanGlow(w, h);
    auto temp = [](int tw, int th, RenderTextureFormat format = RenderTextureFormat::ARGB32) {
        auto rt = RenderTexture::GetTemporary(std::max(1, tw), std::max(1, th), 0, format);
        rt->SetFilterMode(FilterMode::Bilinear);
        rt->SetWrapMode(TextureWrapMode::Clamp);
        return rt;
    };
    SetCompositeValues(w);

    const int glowSourcePass = blur ? kPassDownsample : kPassGlowSource;
    std::shared_ptr<RenderTexture> current = temp(w / 2, h / 2);
    // The first halving of a wide image is kept: it is the soft picture of the depth of field.
    std::shared_ptr<RenderTexture> half;
    if (plan.twoHalvings) {
        Graphics::Blit(static_cast<Texture*>(source), current.get(), m_material.get(), kPassDownsample);
        auto quarter = temp(w / 4, h / 4);
        Graphics::Blit(current, quarter, m_material.get(), glowSourcePass);
        half = current;
        current = quarter;
    } else {
        Graphics::Blit(static_cast<Texture*>(source), current.get(), m_material.get(), glowSourcePass);
    }
    const float f = plan.offset;
    const Vector4 offsets[4] = {{0, f, 0, 0}, {f, 0, 0, 0}, {0, f, 0, 0}, {f, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        // The last blur also gathers the flare, the lens dirt and the vignette at glow size, so the
        // full-size composite reads three images instead of seven. Its sums pass 1, so it is kept in
        // half floats.
        const bool gather = i == 3 && !blur;
        auto next = temp(current->width(), current->height(),
                         gather ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32);
        m_material->SetVector("_Offsets", offsets[i]);
        if (gather) m_material->EnableKeyword("GATHER_GLOW");
        Graphics::Blit(current, next, m_material.get(), kPassBlur);
        if (gather) m_material->DisableKeyword("GATHER_GLOW");
        RenderTexture::ReleaseTemporary(current);
        current = next;
    }

    m_material->SetTexture("_ColorBuffer", std::shared_ptr<Texture>(std::shared_ptr<Texture>(), source));
    m_material->SetTexture("_SoftBuffer", half
                                              ? std::shared_ptr<Texture>(half)
                                              : std::shared_ptr<Texture>(std::shared_ptr<Texture>(), source));
    if (half)
        m_material->EnableKeyword("SOFT_FROM_HALF");
    else
        m_material->DisableKeyword("SOFT_FROM_HALF");
    Graphics::Blit(current.get(), destination, m_material.get(), blur ? kPassCompositeBlur : kPassComposite);
    RenderTexture::ReleaseTemporary(current);
    if (half) RenderTexture::ReleaseTemporary(half);
    // The source is the camera's own target: the material must not keep it alive.
    m_material->SetTexture("_ColorBuffer", nullptr);
    m_material->SetTexture("_SoftBuffer", nullptr);
}

void Post::SetCompositeValues(int width) {
    m_material->SetFloat("_DirtIntensity", DirtIntensity);
    m_material->SetFloat("_GlowIntensity", GlowIntensity);
    m_material->SetFloat("_FlareIntensity", FlareIntensity);
    m_material->SetFloat("_PreGradeOffset", preGradeOffset);
    m_material->SetVector("_Tint", Vector4(tintColor.r, tintColor.g, tintColor.b, 1));
    m_material->SetVector("_WhiteLevel",
                          Vector4(whiteLevel.r * gain * ScreenFade, whiteLevel.g * gain * ScreenFade,
                                  whiteLevel.b * gain * ScreenFade, 1));
    m_material->SetVector("_BlackLevel",
                          Vector4(blackLevel.r - 0.5f, blackLevel.g - 0.5f, blackLevel.b - 0.5f, 1));
    m_material->SetVector("_GammaGainOffsetExposure",
                          Vector4(1 / gamma, gain * ScreenFade, offset + FlashOffset, exposure));
    if (dofEnabled) {
        Shader::EnableKeyword("DOF");
        m_material->SetFloat("_Dof", float(width) / kReferenceWidth * dof);
        if (focusPoint && m_camera)
            focalLength = (focusPoint->position() - m_camera->transform()->position()).magnitude() /
                          m_camera->farClipPlane;
        m_material->SetFloat("_FocalLength", focalLength);
        if (adjustFLmode)
            m_material->EnableKeyword("DEBUG_DOF");
        else
            m_material->DisableKeyword("DEBUG_DOF");
    } else {
        Shader::DisableKeyword("DOF");
    }
}

void BlurBG::OnEnable() {
    m_camera = Camera::main();
    if (m_camera)
        if (auto* post = m_camera->GetComponent<Post>()) post->blur = true;
}

void BlurBG::OnDisable() {
    if (m_camera)
        if (auto* post = m_camera->GetComponent<Post>()) post->blur = false;
}

void FadeBG::OnEnable() {
    m_camera = Camera::main();
    if (m_camera)
        if (auto* post = m_camera->GetComponent<Post>()) post->ScreenFade = brightness;
}

void FadeBG::OnDisable() {
    if (m_camera)
        if (auto* post = m_camera->GetComponent<Post>()) post->ScreenFade = 1;
}

} // namespace Grimward
