#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class SlideIndicatorTrigger;

// Knocked back: slides the object backward at a decaying speed; the slide marker ray is off meanwhile.
class HeroPushedState : public StateMachineBehaviour {
public:
    Ref<SlideIndicatorTrigger> slideHelper;
    float punchSpeed = 0.0f;
    float punchSpeedDecay = 0.0f;
    float currentSpeed = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    using StateMachineBehaviour::OnStateEnter;
    using StateMachineBehaviour::OnStateExit;
    using StateMachineBehaviour::OnStateUpdate;
};

} // namespace Grimward
