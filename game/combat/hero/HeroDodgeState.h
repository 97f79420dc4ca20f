#pragma once
#include "game/Prelude.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Moves the hero to its dodge point over one pass of the clip.
class HeroDodgeState : public SceneLinkedSMB<Hero> {
public:
    Vector3 m_initPosition;
    Vector3 m_targetPosition;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
