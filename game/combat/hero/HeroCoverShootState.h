#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Shooting from the cover the last slide reached: steps out beside it when the target is far.
class HeroCoverShootState : public SceneLinkedSMB<Hero> {
public:
    bool outside = false;
    static constexpr float kStepOutDistance = 2.1f;
    static constexpr float kOutsideOffset = 1.5f;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnSLStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
