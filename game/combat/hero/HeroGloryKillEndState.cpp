/*
 * Polls its enemy on every update and leaves the flag alone while none is set.
 */
#include "game/combat/hero/HeroGloryKillEndState.h"

#include "game/combat/battle/Damageable.h"

namespace Grimward {

void HeroGloryKillEndState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (enemy && enemy->dead) animator.SetBool("GloryKill", false);
}

} // namespace Grimward
