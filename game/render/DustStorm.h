/*
 * Declares a component that drives the fog density of two other components from one noise value.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Grimward {

class EnvironmentLight;
class SceneRenderSettings;

// Makes a scene's fog density breathe on noise.
class DustStorm : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 90;

    float seed = 0;
    // x is the density at noise 0, y the density at noise 1.
    Vector2 range{0.01f, 0.03f};
    // Noise units per second: 0.1 takes ten seconds per unit.
    float frequency = 0.1f;
    Ref<SceneRenderSettings> renderSettings;
    Ref<EnvironmentLight> envLight;

    float Density(float time) const;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
