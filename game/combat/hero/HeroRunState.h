#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace Grimward {

// Moves the object along its forward axis at a fixed speed.
class HeroRunState : public StateMachineBehaviour {
public:
    float speed = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;

    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    using StateMachineBehaviour::OnStateEnter;
    using StateMachineBehaviour::OnStateExit;
    using StateMachineBehaviour::OnStateUpdate;
};

} // namespace Grimward
