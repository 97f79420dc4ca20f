/*
 * An animator state that waits for one enemy's death. It is not linked to a hero, so it cannot
 * look the enemy up through one.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class Damageable;

// Clears "GloryKill" once its enemy is dead.
class HeroGloryKillEndState : public StateMachineBehaviour {
public:
    // This class never assigns it.
    Ref<Damageable> enemy;

    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    using StateMachineBehaviour::OnStateEnter;
    using StateMachineBehaviour::OnStateExit;
    using StateMachineBehaviour::OnStateUpdate;
};

} // namespace Grimward
