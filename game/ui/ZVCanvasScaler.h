#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Beside the canvas scaler: screens wider than 16:9 match the reference height, so the interface
// keeps its height and gains width; other screens keep the scene's match value.
class ZVCanvasScaler : public Behaviour {
public:
    static constexpr float kWideAspect = 1.78f;
    static constexpr float kMatchHeight = 1;

    // Re-applies the rule (the bottom menu calls it when it sets up).
    void ForceUpdate();

protected:
    void Awake() override;
};

} // namespace Grimward
