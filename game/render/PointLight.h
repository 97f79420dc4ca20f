/*
 * Declares a light that burns steadily, flickers or flashes, and the packed values it hands over
 * for shading.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Grimward {

struct LightInfo {
    Vector4 position;
    Vector4 direction;
    Color color;
};

// One of the game's many small lights; the pipeline passes the four nearest to the shaders.
class PointLight : public Behaviour {
public:
    enum class LightMode : int { None = 0, Flickering = 1, Flashing = 2 };

    Color color{1, 1, 1, 1};
    float intensity = 200;
    bool directional = false;
    LightMode lightMode = LightMode::None;
    float frequency = 3;
    float minIntensity = 20;
    float maxIntensity = 40;
    float minTime = 0.2f;
    float maxTime = 0.6f;
    // Taken off once per frame in the Flashing mode, so a higher frame rate shortens the flash.
    float decayRate = 5;
    // The strength in use; Update derives it from intensity, which stays the setting.
    float m_intensity = 200;
    // On the clock of Time::time, in seconds.
    float nextFlashTime = 0;

    LightInfo GetLightInfo() const;
    void FlashAndFade(float flashScale, float decay);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float FlickerIntensity(float now) const;
    Routine FadeRoutine(float decay);
};

} // namespace Grimward
