#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// A melee strike: the damage comes from the clip's DoMeleeDamage event.
class HeroMeleeState : public SceneLinkedSMB<Hero> {
public:
protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
};

} // namespace Grimward
