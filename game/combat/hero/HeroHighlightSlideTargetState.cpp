/*
 * Passes each update on to the linked hero, and does nothing without one.
 */
#include "game/combat/hero/HeroHighlightSlideTargetState.h"

#include "game/combat/hero/Hero.h"

namespace Grimward {

void HeroHighlightSlideTargetState::OnSLStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (owner()) owner()->HighlightSlideTarget();
}

} // namespace Grimward
