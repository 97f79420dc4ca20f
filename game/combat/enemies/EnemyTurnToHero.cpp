/*
 * Turns the enemy through its own TurnToHero from two animator callbacks, each behind its own
 * flag. Both pass the same two settings, so entry and per-frame turning cannot differ; with the
 * defaults only the per-frame one acts.
 */
#include "game/combat/enemies/EnemyTurnToHero.h"

namespace Grimward {

void EnemyTurnToHero::LoadFields(const BehaviourFields& fields) {
    immediate = fields.GetBool("immediate", immediate);
    useHeroRealPosition = fields.GetBool("useHeroRealPosition", useHeroRealPosition);
    OnEnter = fields.GetBool("OnEnter", OnEnter);
    OnNoTransitionUpdate = fields.GetBool("OnNoTransitionUpdate", OnNoTransitionUpdate);
}

void EnemyTurnToHero::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (OnEnter && owner()) owner()->TurnToHero(useHeroRealPosition, immediate);
}

void EnemyTurnToHero::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (OnNoTransitionUpdate && owner()) owner()->TurnToHero(useHeroRealPosition, immediate);
}

} // namespace Grimward
