#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Holsters the previous weapon and draws the current one at the clip's "WeaponPutDownTime" and
// "WeaponDrawTime"; whatever is left undone happens on exit.
class HeroChangeWeaponState : public SceneLinkedSMB<Hero> {
public:
    bool m_previousWeaponDown = false;
    bool m_currentWeaponDrawn = false;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
