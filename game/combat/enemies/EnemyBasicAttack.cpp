/*
 * Counts the clip's loops by normalized time and calls the owner's BasicAttack once in each.
 */
#include "game/combat/enemies/EnemyBasicAttack.h"

#include <cmath>

namespace Grimward {

namespace {
constexpr float kStrikePoint = 0.5f; // share of a loop after which the blow lands
}

void EnemyBasicAttack::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    attackComplete = false;
    loopCounter = 0;
}

void EnemyBasicAttack::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo& stateInfo, int) {
    const float n = stateInfo.normalizedTime;
    if (static_cast<int>(std::floor(n)) > loopCounter) {
        attackComplete = false;
        loopCounter += 1;
    }
    // At n = 1.6 with loopCounter 1 the share is 0.6, so the blow lands; attackComplete blocks
    // repeats until the next loop.
    if (n - static_cast<float>(loopCounter) > kStrikePoint && !attackComplete) {
        attackComplete = true;
        if (owner()) owner()->BasicAttack();
    }
}

} // namespace Grimward
