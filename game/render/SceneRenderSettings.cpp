/*
 * Copies the scene's fog and ambient fields into the engine's static render settings in Awake and
 * again in each LateUpdate, so changed fields take effect without a further call. Ambient colours
 * are squared and scaled on the way, while the fog colour passes unchanged.
 */
#include "game/render/SceneRenderSettings.h"

#include "engine/core/Transform.h"
#include "engine/render/Shader.h"

namespace Grimward {

namespace {
// The factor applies after squaring, so intensity stays linear: 0.5 with k = 2 gives 0.5.
Color Squared(const Color& c, float k) {
    return Color(c.r * c.r * k, c.g * c.g * k, c.b * c.b * k, c.a * c.a * k);
}
AmbientMode EngineMode(AmbientLightMode mode) {
    switch (mode) {
    case AmbientLightMode::Flat:
        return AmbientMode::Flat;
    case AmbientLightMode::Skybox:
        return AmbientMode::Skybox;
    // Trilight and Custom both end here.
    default:
        return AmbientMode::Trilight;
    }
}
} // namespace

void SceneRenderSettings::Awake() {
    UpdateRenderSettings();
}

void SceneRenderSettings::LateUpdate() {
    UpdateRenderSettings();
}

void SceneRenderSettings::UpdateRenderSettings() {
    RenderSettings::fog = fog;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogColor = fogColor;
    RenderSettings::ambientMode = EngineMode(mode);
    RenderSettings::ambientSkyColor = Squared(marsSkyColor, ambientIntensity * skyIntensity);
    RenderSettings::ambientEquatorColor = Squared(marsHorizonColor, ambientIntensity);
    RenderSettings::ambientGroundColor = Squared(marsGroundColor, ambientIntensity);
    if (sun) {
        // Negated so that the published vector points towards the sun; without a sun the global
        // keeps its last value.
        const Vector3 f = sun->transform()->forward();
        Shader::SetGlobalVector("_SunDirection", Vector4(-f.x, -f.y, -f.z, 0));
    }
}

} // namespace Grimward
