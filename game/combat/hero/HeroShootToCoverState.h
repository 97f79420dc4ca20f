#pragma once
#include "game/Prelude.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Eases the hero back into its cover over one pass of the clip.
class HeroShootToCoverState : public SceneLinkedSMB<Hero> {
public:
    Vector3 initPosition;
    Quaternion initRotation;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
