/*
 * Declares a state whose tracking can be switched separately for the blend in and for the settled
 * time, so one class serves graph states with different needs.
 */
#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Turns the hero toward its target while blending in and/or while settled.
class HeroLookAtTargetState : public SceneLinkedSMB<Hero> {
public:
    bool onTransitionToState = false;
    // With these defaults, tracking waits until the blend in has finished.
    bool onNoTransition = true;

    // Overrides the defaults above with values from the state's data.
    void LoadFields(const BehaviourFields& fields) override;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLTransitionToStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
};

} // namespace Grimward
