/*
 * Sends the hero to its current cover while the graph blends into this state. Entry hands the root
 * motion a goal position and rotation, and the blend's progress is then copied to the animator.
 */
#include "game/combat/hero/HeroMoveToTargetState.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"

namespace Grimward {

void HeroMoveToTargetState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    // Without a cover no goal is set, though the progress below is still written.
    if (!hero || !hero->rootMotion || !hero->currentCover) return;
    const Transform* cover = hero->currentCover->transform();
    hero->rootMotion->TranslateWhileTransition(cover->position());
    hero->rootMotion->RotateWhileTransition(cover->rotation());
}

void HeroMoveToTargetState::OnSLTransitionToStateUpdate(Animator& animator, const AnimatorStateInfo&,
                                                        int layerIndex) {
    // Progress is read from this state's own layer, so half-way through the blend the parameter
    // holds 0.5.
    animator.SetFloat("TransitionTime", animator.GetAnimatorTransitionInfo(layerIndex).normalizedTime);
}

void HeroMoveToTargetState::OnSLStatePostEnter(Animator&, const AnimatorStateInfo&, int) {}

} // namespace Grimward
