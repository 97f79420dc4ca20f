#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

// Keeps the enemy facing the hero (or where the hero was last seen) on entry and/or every frame.
class EnemyTurnToHero : public SceneLinkedSMB<Enemy> {
public:
    bool immediate = false;
    bool useHeroRealPosition = false;
    bool OnEnter = false;
    bool OnNoTransitionUpdate = true;

    void LoadFields(const BehaviourFields& fields) override;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
};

} // namespace Grimward
