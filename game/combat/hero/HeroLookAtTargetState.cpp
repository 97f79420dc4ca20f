/*
 * Keeps the hero's look direction on its target during the phases chosen by two flags, which are
 * read from the state's data. Both phases share one helper.
 */
#include "game/combat/hero/HeroLookAtTargetState.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"

#include "engine/core/Debug.h"

namespace Grimward {

namespace {

void LookAtTarget(Hero* hero) {
    if (!hero || !hero->rootMotion) return;
    // The target is refreshed first so the direction below is current.
    hero->UpdateTarget(false);
    hero->rootMotion->SetLookDirection(hero->currentTarget.direction());
    // Movement follows the way the hero faces, not the direction to the target.
    hero->rootMotion->m_moveDirection = hero->transform()->forward().normalized();
}

} // namespace

void HeroLookAtTargetState::LoadFields(const BehaviourFields& fields) {
    // The current value is passed as the fallback, so an absent field keeps its default.
    onTransitionToState = fields.GetBool("onTransitionToState", onTransitionToState);
    onNoTransition = fields.GetBool("onNoTransition", onNoTransition);
}

void HeroLookAtTargetState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    if (!hero) {
        Debug::Log("mono not found");
        return;
    }
    // Runs whatever the flags say, so movement starts along the current facing even when both are
    // off.
    if (hero->rootMotion) hero->rootMotion->m_moveDirection = hero->transform()->forward().normalized();
}

void HeroLookAtTargetState::OnSLTransitionToStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (onTransitionToState) LookAtTarget(owner());
}

void HeroLookAtTargetState::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (onNoTransition) LookAtTarget(owner());
}

} // namespace Grimward
