/*
 * Starts a strike's effect and uses up its request.
 */
#include "game/combat/hero/HeroMeleeState.h"

#include "game/combat/hero/Hero.h"

namespace Grimward {

void HeroMeleeState::OnSLStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // Cleared on entry so that one request does not lead to another strike.
    animator.SetBool("Melee", false);
    if (owner()) owner()->MeleeAttackFX();
}

void HeroMeleeState::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {}

} // namespace Grimward
