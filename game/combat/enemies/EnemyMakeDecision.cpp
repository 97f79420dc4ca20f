/*
 * Times the owner's calls to Think: entering the state sets the first moment, and each refusal
 * sets a new one until an action is chosen.
 */
#include "game/combat/enemies/EnemyMakeDecision.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr float kEntryJitter = 0.02f; // keeps a room's enemies from all thinking in the same frame
}

void EnemyMakeDecision::LoadFields(const BehaviourFields& fields) {
    WaitBeforeThinking = fields.GetFloat("WaitBeforeThinking", WaitBeforeThinking);
    ThinkingRate = fields.GetFloat("ThinkingRate", ThinkingRate);
    ThinkingRateRange = fields.GetFloat("ThinkingRateRange", ThinkingRateRange);
    if (fields.Has("Actions")) Actions = fields.GetStrings("Actions");
}

void EnemyMakeDecision::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    // With the defaults, a state entered at 10 s first thinks between 10.1 and 10.12 s.
    m_timeToThink = Time::time + WaitBeforeThinking + Random::Range(0.0f, kEntryJitter);
    m_isDecisionMade = false;
}

void EnemyMakeDecision::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (m_isDecisionMade) return;
    Enemy* enemy = owner();
    if (!enemy || Time::time <= m_timeToThink) return;
    m_isDecisionMade = enemy->Think(Actions);
    // Counted from now, not from the missed moment, so a long frame causes no burst of retries.
    m_timeToThink = Time::time + ThinkingRate + Random::Range(0.0f, ThinkingRateRange);
}

} // namespace Grimward
