/*
 * Shifts and turns the animator's own transform for the time spent in cover, without needing a
 * linked hero.
 */
#include "game/combat/hero/HeroCoverState.h"

#include "engine/core/Transform.h"

namespace Grimward {

void HeroCoverState::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Transform* t = animator.transform();
    t->Translate(Vector3::left * kSideStep, Space::Self);
    t->Rotate(Vector3::up, kTurn, Space::Self);
}

void HeroCoverState::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    animator.SetBool("Cover", false);
    Transform* t = animator.transform();
    // Undone in reverse order: the sidestep was made along the axes before the turn, so the 44
    // degrees must come off first for the step right to cancel it.
    t->Rotate(Vector3::up, -kTurn, Space::Self);
    t->Translate(Vector3::right * kSideStep, Space::Self);
}

} // namespace Grimward
