/*
 * Keeps the light registered with the render pipeline exactly while the component is enabled.
 */
#include "game/render/EnvironmentLight.h"
#include "game/render/RenderPipeline.h"

namespace Grimward {

void EnvironmentLight::OnEnable() {
    RenderPipeline::Register(this);
}

void EnvironmentLight::OnDisable() {
    RenderPipeline::Unregister(this);
}

} // namespace Grimward
