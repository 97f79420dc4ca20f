#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Fires while "Shoot" is held; a tap that entered the state fires one shot even if released
// during the blend-in.
class HeroShootState : public SceneLinkedSMB<Hero> {
public:
    bool m_ShootOnStateEnter = false;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
};

} // namespace Grimward
