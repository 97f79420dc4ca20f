#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

// An attack with a wind-up: decisions wait until the shot is over, and the enemy stops turning from
// `freezeBeforeShoot` seconds before the shot until the shooting ends.
class EnemyPrewarmAttack : public SceneLinkedSMB<Enemy> {
public:
    float freezeBeforeShoot = -1.0f; // below 0: never stops turning
    float m_freezeStartTime = 0.0f;
    float m_freezeEndTime = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnSLStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
