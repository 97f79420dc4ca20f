/*
 * Times a weapon swap against the clip: two flags record which half is done, updates perform each
 * half once, and exit completes the swap even if the clip was cut short.
 */
#include "game/combat/hero/HeroChangeWeaponState.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"

namespace Grimward {

void HeroChangeWeaponState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    // The state object keeps its fields between visits, so without this reset a second swap would
    // skip both timed steps.
    m_previousWeaponDown = false;
    m_currentWeaponDrawn = false;
}

void HeroChangeWeaponState::OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    HeroWeaponManager* weapons = owner() ? owner()->weaponManager.get() : nullptr;
    if (!weapons) return;
    const float t = stateInfo.normalizedTime;
    // Two separate checks rather than an else, so one long frame that passes both times still
    // holsters before it draws.
    if (!m_previousWeaponDown && t > animator.GetFloat("WeaponPutDownTime")) {
        weapons->PutDownPreviousWeapon();
        m_previousWeaponDown = true;
    }
    if (!m_currentWeaponDrawn && t > animator.GetFloat("WeaponDrawTime")) {
        weapons->DrawCurrentWeapon();
        m_currentWeaponDrawn = true;
    }
}

void HeroChangeWeaponState::OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {
    HeroWeaponManager* weapons = owner() ? owner()->weaponManager.get() : nullptr;
    if (!weapons) return;
    // Both calls ignore the flags, so after a full pass each one runs a second time and has to
    // tolerate that.
    weapons->PutDownPreviousWeapon();
    weapons->DrawCurrentWeapon();
}

} // namespace Grimward
