#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace Grimward {

// The engine's ambient modes as scenes name them.
enum class AmbientLightMode : int { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

// Pushes a scene's fog and ambient colours into the engine's render settings and publishes the sun.
class SceneRenderSettings : public Behaviour {
public:
    // Before the render pipeline, so the environment light's fog is the one that stays.
    static constexpr int DefaultExecutionOrder = 100;

    bool fog = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.17f;
    AmbientLightMode mode = AmbientLightMode::Skybox;
    Color marsSkyColor{0, 0, 1, 1};
    Color marsHorizonColor{1, 1, 1, 1};
    Color marsGroundColor{0.5f, 0.5f, 0.5f, 1};
    float skyIntensity = 1;
    float ambientIntensity = 1;
    Ref<Light> sun;

    void UpdateRenderSettings();

protected:
    void Awake() override;
    void LateUpdate() override;
};

// Holder of default colours; nothing reads it.
class RenderGlobals : public Behaviour {
public:
    Color marsSkyColor{0, 0, 1, 1};
    Color marsHorizonColor{1, 1, 1, 1};
    Color marsGroundColor{0.5f, 0.5f, 0.5f, 1};
    float marsFogDensity = 0.01f;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.17f;
    Color Gain{0.5f, 0.5f, 0.5f, 1};
    Color Offset{0.5f, 0.5f, 0.5f, 1};
};

} // namespace Grimward
