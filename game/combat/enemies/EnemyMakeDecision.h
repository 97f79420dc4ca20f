#pragma once
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

// The thinking state: after a short wait, asks the enemy to pick the first action of `Actions` whose
// predicate holds, retrying at the thinking rate until one does.
class EnemyMakeDecision : public SceneLinkedSMB<Enemy> {
public:
    float WaitBeforeThinking = 0.1f;
    float ThinkingRate = 0.1f;
    float ThinkingRateRange = 0.1f;
    std::vector<std::string> Actions; // priority order

    void LoadFields(const BehaviourFields& fields) override;

    bool isDecisionMade() const { return m_isDecisionMade; }
    float timeToThink() const { return m_timeToThink; }

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;

private:
    float m_timeToThink = 0.0f;
    bool m_isDecisionMade = false;
};

} // namespace Grimward
