/*
 * Watches the knocked enemy during the finishing move and reports its death a single time per
 * visit.
 */
#include "game/combat/hero/HeroGloryKillState.h"

#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"

namespace Grimward {

void HeroGloryKillState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    targetIsDead = false;
}

void HeroGloryKillState::OnSLStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    if (!hero || targetIsDead) return;
    // A missing enemy counts as dead, so the move still ends if the reference is empty.
    if (hero->knockedEnemy && !hero->knockedEnemy->isDead()) return;
    targetIsDead = true;
    animator.SetTrigger("KnockedTargetDead");
    // Picks a new target now that the old one is gone.
    hero->UpdateTarget(false);
}

} // namespace Grimward
