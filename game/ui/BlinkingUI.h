#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"

namespace Grimward {

enum class BlinkingMode : int { Sinusoidal = 0 };

// Pulses a group's alpha between amplitude.x and amplitude.y on game time (still when paused).
class BlinkingUI : public Behaviour {
public:
    Ref<CanvasGroup> cg;
    float frequency = 1; // radians per second
    Vector2 amplitude{0, 1};
    BlinkingMode mode = BlinkingMode::Sinusoidal;

protected:
    void Update() override;
};

} // namespace Grimward
