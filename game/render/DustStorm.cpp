/*
 * Each frame samples noise at the current time and writes the resulting density to whichever of
 * the two fog components is present.
 */
#include "game/render/DustStorm.h"
#include "game/render/EnvironmentLight.h"
#include "game/render/SceneRenderSettings.h"

#include "engine/core/Time.h"
#include "engine/math/Perlin.h"

#include <algorithm>

namespace Grimward {

void DustStorm::Start() {
    if (!renderSettings) renderSettings = GetComponent<SceneRenderSettings>();
    if (!envLight) envLight = GetComponent<EnvironmentLight>();
}

float DustStorm::Density(float time) const {
    // Clamping keeps the result inside range: noise 0.5 between 0.01 and 0.03 gives 0.02.
    const float noise = std::clamp(Perlin::Noise01(time * frequency, seed), 0.0f, 1.0f);
    return range.x + noise * (range.y - range.x);
}

void DustStorm::Update() {
    const float density = Density(Time::time);
    if (renderSettings) renderSettings->fogDensity = density;
    if (envLight) envLight->fogDensity = density;
}

} // namespace Grimward
