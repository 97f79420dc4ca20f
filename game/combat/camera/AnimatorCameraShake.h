#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/math/Vector2.h"
#include "game/Prelude.h"

namespace Grimward {

// Shakes the main camera once per entry of its animator state, when the state passes startTime.
class AnimatorCameraShake : public StateMachineBehaviour {
public:
    float startTime = 0;
    Vector2 magnitude{1, 1};
    float frequency = 6;
    float duration = 0.5f;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void LoadFields(const BehaviourFields& fields) override;
    static void Register();

    bool completed() const { return m_completed; }

private:
    bool m_completed = false;
};

} // namespace Grimward
