/*
 * Remembers on entry whether "Shoot" was set and, once no transition is running, tries to fire
 * until a shot succeeds.
 */
#include "game/combat/hero/HeroShootState.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"

namespace Grimward {

void HeroShootState::OnSLStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    m_ShootOnStateEnter = animator.GetBool("Shoot");
}

void HeroShootState::OnSLStateNoTransitionUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    HeroWeaponManager* weapons = owner() ? owner()->weaponManager.get() : nullptr;
    if (!weapons) return;
    if ((animator.GetBool("Shoot") || m_ShootOnStateEnter) && weapons->Fire()) m_ShootOnStateEnter = false;
    // Aim after firing, because a successful Fire resets the aiming.
    weapons->Aiming();
}

} // namespace Grimward
