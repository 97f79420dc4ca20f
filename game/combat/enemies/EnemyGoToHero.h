#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/SceneLinkedSMB.h"

#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

namespace Grimward {

// Walks the enemy to the hero on the nav mesh, renewing the destination once per update period.
// The agent plans and moves the body; the body's root motion turns it along the agent's course, so
// only one of them rotates it.
class EnemyGoToHero : public SceneLinkedSMB<Enemy> {
public:
    Ref<NavMeshAgent> agent;
    bool rootMotion = false; // the body moves by root motion; the agent only plans
    float m_updateRate = 1.0f;
    float m_destinationUpdateTime = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnSLStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    void SetDestinationToHero();
    void Steer();
};

} // namespace Grimward
