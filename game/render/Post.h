#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "game/Prelude.h"

namespace engine {
class Material;
}

namespace Grimward {

// The camera's post-processing: an exposure multiplier driven by flashes and fades, the screen
// brightness factor and a blurred backdrop mode, applied as the camera's image effect.
class Post : public Behaviour, public IImageEffect {
public:
    bool blur = false;
    float ScreenFade = 1;

    // Each starts by stopping the running flash or fade; all run on unscaled time.
    void Flash(float intensity, float duration);
    void FadeIn(float duration);
    void FadeOut(float duration);
    // Ends any flash or fade and puts every value back to normal.
    void Restore();

    float exposure() const { return m_exposure; }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;

protected:
    void OnDisable() override;

private:
    Routine FlashRoutine(float intensity, float duration);
    Routine FadeRoutine(float from, float to, float duration);

    float m_exposure = 1;
    std::shared_ptr<Material> m_material;
};

} // namespace Grimward
