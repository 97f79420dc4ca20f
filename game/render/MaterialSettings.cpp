/*
 * Gives a renderer its own material copy on enable and restores the shared one on disable. In
 * between, SetupRenderer sets the layer, shadow keywords and baked UV on that copy, and
 * FlashRoutine animates its emission. Since only the copy is changed, other users of the shared
 * material are unaffected.
 */
#include "game/render/MaterialSettings.h"
#include "game/render/RenderPipeline.h"
#include "game/render/SpotLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Grimward {

namespace {
constexpr const char* kBlurred = "BLURRED_SHADOW";
constexpr const char* kNoSpot = "NO_SPOTLIGHT";
bool SameUV(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
} // namespace

Bounds MaterialSettings::bounds() const {
    // Without a renderer the bounds shrink to a point at the object's position.
    return m_renderer ? m_renderer->bounds() : Bounds(transform()->position(), Vector3(0, 0, 0));
}

void MaterialSettings::OnEnable() {
    m_renderer = GetComponent<Renderer>();
    if (m_renderer) {
        m_sharedMaterial = m_renderer->sharedMaterial();
        if (m_sharedMaterial) {
            m_material = m_sharedMaterial->Clone();
            m_material->name = m_sharedMaterial->name + " Copy";
            m_renderer->SetSharedMaterial(m_material);
            // The new clone has not been classified yet, so what was remembered about an earlier
            // copy must not suppress the first keyword update.
            m_mode = -1;
            m_bakedUV = m_material->GetVector("_BakedUV");
        }
    }
    RenderPipeline::Register(this);
}

void MaterialSettings::OnDisable() {
    StopCoroutine(m_flash);
    // The renderer goes back to the shared material before the copy is released, and the next
    // enable clones from it again.
    if (m_renderer && m_sharedMaterial) m_renderer->SetSharedMaterial(m_sharedMaterial);
    m_material.reset();
    RenderPipeline::Unregister(this);
}

void MaterialSettings::SetupRenderer(const std::string& layerName, MaterialSpotMode shadowMode,
                                     const Vector4& bakedUV) {
    // Two layer names only; looked up once.
    int& cached = layerName == SpotLight::kBlurredLayer ? m_layerBlurred : m_layerDefault;
    // Negative means not resolved yet; a name that yields a negative layer is looked up again on
    // the next call and leaves the object's layer alone.
    if (cached < 0) cached = LayerMask::NameToLayer(layerName);
    if (cached >= 0) gameObject()->layer = cached;
    if (!m_material) return;
    const bool keepsUV = shadowMode == MaterialSpotMode::DepthShadow;
    // Skips material writes when nothing changed. DepthShadow ignores bakedUV, so a different UV
    // alone does not count as a change in that mode.
    if (m_mode == int(shadowMode) && (keepsUV || SameUV(bakedUV, m_bakedUV))) return;
    m_mode = int(shadowMode);
    if (!keepsUV) m_bakedUV = bakedUV;
    switch (shadowMode) {
    case MaterialSpotMode::DepthShadow:
        m_material->DisableKeyword(kBlurred);
        m_material->DisableKeyword(kNoSpot);
        break;
    case MaterialSpotMode::NoSpot:
        m_material->EnableKeyword(kNoSpot);
        m_material->DisableKeyword(kBlurred);
        m_material->SetVector("_BakedUV", bakedUV);
        break;
    case MaterialSpotMode::BlurredShadow:
        m_material->EnableKeyword(kBlurred);
        m_material->DisableKeyword(kNoSpot);
        m_material->SetVector("_BakedUV", bakedUV);
        break;
    }
}

void MaterialSettings::Flash(const Color& color) {
    // A new flash replaces the running one, so two routines never write the emission in turns.
    StopCoroutine(m_flash);
    if (!gameObject()->activeInHierarchy()) return;
    m_flash = StartCoroutine(FlashRoutine(color));
}

Routine MaterialSettings::FlashRoutine(Color color) {
    float fade = 1;
    for (;;) {
        // OnDisable may have dropped the copy between two frames.
        if (!m_material) co_return;
        if (fade <= 0) {
            // The flash ends on black, whatever emission the material had before.
            m_material->SetColor("_EmissionColor", Color(0, 0, 0, 1));
            co_return;
        }
        // The product accumulates from step to step: a quick, bright strike.
        color = Color(color.r * fade, color.g * fade, color.b * fade, color.a * fade);
        m_material->SetColor("_EmissionColor", color);
        // Unscaled time keeps the flash running at any time scale. With 0.05 s frames fade goes 1,
        // 0.7, 0.4, 0.1, so the colour is scaled by 1, 0.7, 0.28, 0.028 and then set to black.
        fade -= 6 * Time::unscaledDeltaTime;
        co_await Wait::Frame();
    }
}

} // namespace Grimward
