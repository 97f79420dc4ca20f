#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

// Fires whenever the weapon allows (the weapon limits the rate); cancels the attack on exit.
class EnemyRangedAttack : public SceneLinkedSMB<Enemy> {
protected:
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnSLStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
