/*
 * Raises the named bool once the state has been entered and lowers it at pre-exit and again at
 * exit, so either callback alone is enough to clear it. An empty name disables all three.
 */
#include "game/combat/hero/AnimatorStateIndicator.h"

namespace Grimward {

void AnimatorStateIndicator::LoadFields(const BehaviourFields& fields) {
    boolName = fields.GetString("boolName", boolName);
}

void AnimatorStateIndicator::OnSLStatePostEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (!boolName.empty()) animator.SetBool(boolName, true);
}

void AnimatorStateIndicator::OnSLStatePreExit(Animator& animator, const AnimatorStateInfo&, int) {
    if (!boolName.empty()) animator.SetBool(boolName, false);
}

void AnimatorStateIndicator::OnSLStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    if (!boolName.empty()) animator.SetBool(boolName, false);
}

} // namespace Grimward
