#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Placed in scenes for an opening animation that was never written: it does nothing.
class AnimateUI : public Behaviour {
public:
    std::vector<AnimationCurve> animationCurve;
    float duration = 0;
    bool playOnAwake = false;
    bool hideOnAnimationEnd = false;

    void OpenAnimation() {}

protected:
    void Start() override {}
};

} // namespace Grimward
