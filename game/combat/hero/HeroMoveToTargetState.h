#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Blends the hero into the cover's place and rotation over the transition into the state.
class HeroMoveToTargetState : public SceneLinkedSMB<Hero> {
public:
protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLTransitionToStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnSLStatePostEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
