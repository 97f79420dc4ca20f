#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// The finishing move: ends with "KnockedTargetDead" once the knocked enemy is gone.
class HeroGloryKillState : public SceneLinkedSMB<Hero> {
public:
    bool targetIsDead = false;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
