#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/Prelude.h"

namespace engine {
class Material;
}

namespace Grimward {

// The camera's post-processing: an exposure multiplier driven by flashes and fades, the screen
// brightness factor and a blurred backdrop mode, applied as the camera's image effect.
class PostImageEffect;

class Post : public Behaviour {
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
    // True while the picture differs from a plain copy (the image pass runs only then).
    bool active() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Routine FlashRoutine(float intensity, float duration);
    Routine FadeRoutine(float from, float to, float duration);

    float m_exposure = 1;
    Coroutine m_routine;
    Ref<PostImageEffect> m_image;
};

// The image pass of Post, enabled by it only while it changes the picture.
class PostImageEffect : public Behaviour, public IImageEffect {
public:
    Ref<Post> post;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;

private:
    std::shared_ptr<Material> m_material;
};

} // namespace Grimward
