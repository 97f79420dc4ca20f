#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#include <memory>
#include <utility>

namespace Grimward {

// Renders its camera at the screen size divided by `scale`, then copies it to the screen.
class ResoScaler : public Behaviour, public ICameraRenderHooks, public IImageEffect {
public:
    float scale = 1;
    FilterMode filterMode = FilterMode::Point;
    std::shared_ptr<RenderTexture> rt;

    // Target size for a screen of w × h.
    static std::pair<int, int> SizeFor(int w, int h, float scale);

    void OnPreRender() override;
    void OnPostRender() override;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;
};

} // namespace Grimward
