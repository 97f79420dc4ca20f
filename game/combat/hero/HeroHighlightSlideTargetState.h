#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Lights the marker of the target a slide would reach, every frame of the state.
class HeroHighlightSlideTargetState : public SceneLinkedSMB<Hero> {
public:
protected:
    void OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
