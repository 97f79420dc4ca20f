#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "game/Prelude.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace Grimward {

// The main camera's own full-screen effect: renders the camera into a scaled, multisampled target,
// builds a glow and composites glow, lens dirt, vignette, depth of field, tint and grading in one
// pass. It also owns the exposure multiplier behind the screen fades and flashes.
class Post : public Behaviour, public ICameraRenderHooks, public IImageEffect {
public:
    // "_Exposure" is written after the pipeline and the camera rig have run.
    static constexpr int DefaultExecutionOrder = 300;
    static constexpr int kPassBlur = 1, kPassDownsample = 3, kPassComposite = 5, kPassCompositeBlur = 7,
                         kPassGlowSource = 8;

    float exposure = 1;
    Color tintColor{1, 1, 1, 1};
    bool SquaredGlow = true;
    float GlowSize = 10;
    float GlowIntensity = 1;
    float FlareIntensity = 1;
    std::shared_ptr<Texture> LensDirt;
    float DirtIntensity = 1;
    bool dofEnabled = true;
    bool adjustFLmode = false;
    float dof = 2;
    float focalLength = 0;
    Ref<Transform> focusPoint;
    std::shared_ptr<Texture> Vignette;
    float preGradeOffset = -0.05f;
    float gamma = 1;
    float gain = 1;
    float offset = 0;
    Color whiteLevel{1, 1, 1, 1};
    Color blackLevel{0.5f, 0.5f, 0.5f, 1};
    bool blur = false;
    bool bypassPost = false;
    std::shared_ptr<Material> m_material;
    float ScreenFade = 1;
    float FlashOffset = 0;
    float m_exposureMult = 1;
    Ref<Camera> m_camera;
    // The view's multisampled target while it draws: the one shared by every camera with Post.
    std::shared_ptr<RenderTexture> m_mainRenderTexture;

    // The multisampled target of the 3D view on screen. Views drawn one after another reuse it, so
    // there is one however many views exist: made at the first frame a view draws, kept while the
    // application runs (battles and the hub take turns with it), made again at a new resolution.
    static std::shared_ptr<RenderTexture> MainTarget(int width, int height);
    // The most the software rasteriser offers, so its pictures are those it always drew; eight
    // would double the target's memory on a GPU.
    static constexpr int kSamples = 4;

    void FadeIn(float duration);
    void FadeOut(float duration);
    void Flash(float intensity, float duration);
    void Fade(float K) { ScreenFade = K; }
    void BrightnessScale(float value) { ScreenFade = value; }
    void OverExposure(float value);
    // Ends every flash and fade and puts every value back to normal (a camera rig reset).
    void Restore();

    // The exposure multiplier the fades and flashes drive.
    float exposureMult() const { return m_exposureMult; }
    // True while a fade, flash, blur or dimming changes the picture.
    bool active() const;
    // The glow's working size and blur offset for a source of w × h (tests).
    struct GlowPlan {
        int width, height;
        float offset;
        bool twoHalvings;
    };
    GlowPlan PlanGlow(int w, int h) const;
    void WriteExposure() const;

    void OnPreRender() override;
    void OnPostRender() override;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The composite's grading, glow and depth-of-field values for an image `width` pixels wide.
    void SetCompositeValues(int width);
    Routine FadeInRoutine(float duration);
    Routine FadeOutRoutine(float duration);
    Routine FlashRoutine(float intensity, float duration);
    Color m_savedBackground;
};

// While an interface panel is open: the main camera's picture goes to the blurred backdrop mode.
class BlurBG : public Behaviour {
public:
    Ref<Camera> m_camera;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// While an interface panel is open: the main camera's picture is dimmed to `brightness`.
class FadeBG : public Behaviour {
public:
    float brightness = 0.5f;
    Ref<Camera> m_camera;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Grimward
