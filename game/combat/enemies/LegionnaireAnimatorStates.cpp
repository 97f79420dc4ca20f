/*
 * Plays the Legionnaire's fight through animator bools. The idle state raises a bool to ask for an
 * action; the action state acts on entry, waits, and lowers the same bool. The shield, shotgun and
 * launcher are handed over from outside, so an action whose part is null does nothing but wait.
 */
#include "game/combat/enemies/LegionnaireAnimatorStates.h"

#include "game/combat/weapons/GrenadeLauncher.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/enemies/LegionStates.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr float kChargeDelayMin = 3.0f, kChargeDelayMax = 7.0f;
} // namespace

void LegionnaireIdleState::LoadFields(const BehaviourFields& fields) {
    distanceToHero = fields.GetFloat("distanceToHero", distanceToHero);
}

void LegionnaireIdleState::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    // Drawn anew on each entry: entering at 20 puts the charge between 23 and 27.
    chargeTime = Time::time + Random::Range(kChargeDelayMin, kChargeDelayMax);
}

void LegionnaireIdleState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (Time::time > chargeTime) {
        animator.SetBool("Charge", true);
        // Leaving here keeps a charge and an attack from being requested in the same frame.
        return;
    }
    switch (PickLegionAttack(distanceToHero)) {
    case LegionAttack::Shoot:
        animator.SetBool("Shoot", true);
        break;
    case LegionAttack::Grenade:
        animator.SetBool("ThrowGrenade", true);
        break;
    case LegionAttack::None:
        break;
    }
}

void LegionnaireActionState::LoadFields(const BehaviourFields& fields) {
    waitTime = fields.GetFloat("waitTime", waitTime);
}

void LegionnaireActionState::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    Act();
    exitTime = Time::time + waitTime;
}

void LegionnaireActionState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    // The flag given to the constructor must be the bool that idle raises, or the request would
    // stay set.
    if (Time::time > exitTime) animator.SetBool(m_flag, false);
}

void LegionnaireChargeState::Act() {
    if (shield) shield->SetActive(false);
}

void LegionnaireChargeState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    // Tied to leaving the state, so the shield returns even if the graph moves on before waitTime
    // is over.
    if (shield) shield->SetActive(true);
}

void LegionnaireShootState::Act() {
    if (weapon) weapon->Fire(RangedWeapon::Callback{});
}

void LegionnaireThrowGrenadeState::Act() {
    if (launcher) launcher->ThrowGrenade();
}

} // namespace Grimward
