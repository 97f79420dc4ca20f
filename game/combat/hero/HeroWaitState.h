/*
 * Declares an animator state that keeps the loaded wait length apart from the running countdown,
 * so each entry can start again from the full wait.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace Grimward {

// Counts "WaitTime" down from `waitTime` for the graph's transitions.
class HeroWaitState : public StateMachineBehaviour {
public:
    float waitTime = 0.25f;
    // Set from waitTime on entry and not clamped at zero.
    float timeToExit = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    using StateMachineBehaviour::OnStateEnter;
    using StateMachineBehaviour::OnStateExit;
    using StateMachineBehaviour::OnStateUpdate;
};

} // namespace Grimward
