#include "game/combat/hero/HeroHighlightSlideTargetState.h"

#include "game/combat/Hero.h"

namespace Grimward {

void HeroHighlightSlideTargetState::OnSLStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (owner()) owner()->HighlightSlideTarget();
}

} // namespace Grimward
