/*
 * Keeps the pipeline's static list of raw rim light pointers in step with which lights are
 * enabled.
 */
#include "game/render/RimLight.h"
#include "game/render/RenderPipeline.h"

#include <algorithm>

namespace Grimward {

void RimLight::OnEnable() {
    RenderPipeline::rimLights.push_back(this);
}

void RimLight::OnDisable() {
    auto& list = RenderPipeline::rimLights;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace Grimward
