/*
 * Restarts the countdown on each entry and publishes the time left to the animator; it runs below
 * zero if the state stays active past the wait.
 */
#include "game/combat/hero/HeroWaitState.h"

#include "engine/core/Time.h"

namespace Grimward {

void HeroWaitState::LoadFields(const BehaviourFields& fields) {
    waitTime = fields.GetFloat("waitTime", waitTime);
}

void HeroWaitState::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    timeToExit = waitTime;
    animator.SetFloat("WaitTime", waitTime);
}

void HeroWaitState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    timeToExit -= Time::deltaTime;
    animator.SetFloat("WaitTime", timeToExit);
}

} // namespace Grimward
