/*
 * Redirects the camera into a temporary texture of a scaled size and copies the picture on to its
 * destination. The texture taken in OnPreRender stays in rt until OnRenderImage releases it, so
 * the two hooks must run in pairs.
 */
#include "game/render/ResoScaler.h"

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <cmath>

namespace Grimward {

std::pair<int, int> ResoScaler::SizeFor(int w, int h, float scale) {
    // A zero or negative scale counts as 1. A 1920 × 1080 screen at scale 2 gives 960 × 540.
    const float s = scale > 0 ? scale : 1;
    return {std::max(1, int(std::lround(float(w) / s))), std::max(1, int(std::lround(float(h) / s)))};
}

void ResoScaler::OnPreRender() {
    const auto [w, h] = SizeFor(Screen::width, Screen::height, scale);
    rt = RenderTexture::GetTemporary(w, h, 24);
    if (auto* cam = GetComponent<Camera>()) cam->targetTexture = rt;
}

void ResoScaler::OnPostRender() {
    if (auto* cam = GetComponent<Camera>()) cam->targetTexture = nullptr;
    Graphics::SetRenderTarget(nullptr);
}

void ResoScaler::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (source) source->SetFilterMode(filterMode);
    Graphics::Blit(static_cast<Texture*>(source), destination);
    if (rt) RenderTexture::ReleaseTemporary(rt);
    rt.reset();
}

} // namespace Grimward
