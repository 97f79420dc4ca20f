/*
 * Asks the owner for an attack on each update of the state and cancels it on leaving.
 */
#include "game/combat/enemies/EnemyRangedAttack.h"

namespace Grimward {

void EnemyRangedAttack::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (owner()) owner()->BasicAttack();
}

void EnemyRangedAttack::OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {
    if (owner()) owner()->CancelAttack();
}

} // namespace Grimward
