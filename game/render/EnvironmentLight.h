#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Grimward {

enum class FogSettings : int { FastFog = 0, AdvancedFog = 1 };

// The scene's sky, ground and fog settings, read by the render pipeline after every frame.
class EnvironmentLight : public Behaviour {
public:
    FogSettings fogSettings = FogSettings::AdvancedFog;
    float fogDensity = 0.015f;
    float fogLightScattering = 0.2f;
    float fogAmbientLightScale = 1;
    float intensity = 1;
    Color skyColor{1, 1, 1, 1};
    Color horizonColor{1, 1, 1, 1};
    Color groundColor{1, 1, 1, 1};
    float gridLightIntensity = 2;
    Color gridLightColor{0, 0, 0, 1};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Grimward
