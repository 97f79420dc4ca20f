#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

// One attack per loop of the state's clip, past the middle of the loop.
class EnemyBasicAttack : public SceneLinkedSMB<Enemy> {
public:
    bool attackComplete = false;
    int loopCounter = 0;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
};

} // namespace Grimward
