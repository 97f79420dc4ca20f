#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace Grimward {

// Crouched behind cover: steps aside and turns, and undoes both on exit.
class HeroCoverState : public StateMachineBehaviour {
public:
    static constexpr float kSideStep = 1.5f;
    static constexpr float kTurn = 44.0f;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    using StateMachineBehaviour::OnStateEnter;
    using StateMachineBehaviour::OnStateExit;
    using StateMachineBehaviour::OnStateUpdate;
};

} // namespace Grimward
