#include "game/combat/enemies/LegionnaireAnimatorStates.h"

#include "game/combat/GrenadeLauncher.h"
#include "game/combat/RangedWeapon.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr float kChargeDelayMin = 3.0f, kChargeDelayMax = 7.0f;
constexpr float kShootDistance = 6.0f;
constexpr float kGrenadeMinDistance = 8.0f, kGrenadeMaxDistance = 30.0f;
constexpr float kGrenadeDraw = 0.9f;
} // namespace

void LegionnaireIdleState::LoadFields(const BehaviourFields& fields) {
    distanceToHero = fields.GetFloat("distanceToHero", distanceToHero);
}

void LegionnaireIdleState::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    chargeTime = Time::time + Random::Range(kChargeDelayMin, kChargeDelayMax);
}

void LegionnaireIdleState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (Time::time > chargeTime)
        animator.SetBool("Charge", true);
    else if (distanceToHero < kShootDistance)
        animator.SetBool("Shoot", true);
    else if (distanceToHero > kGrenadeMinDistance && distanceToHero < kGrenadeMaxDistance &&
             Random::value() > kGrenadeDraw)
        animator.SetBool("ThrowGrenade", true);
}

void LegionnaireChargeState::LoadFields(const BehaviourFields& fields) {
    waitTime = fields.GetFloat("waitTime", waitTime);
}

void LegionnaireChargeState::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (shield) shield->SetActive(false);
    exitTime = Time::time + waitTime;
}

void LegionnaireChargeState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (Time::time > exitTime) animator.SetBool("Charge", false);
}

void LegionnaireChargeState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    if (shield) shield->SetActive(true);
}

void LegionnaireShootState::LoadFields(const BehaviourFields& fields) {
    waitTime = fields.GetFloat("waitTime", waitTime);
}

void LegionnaireShootState::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (weapon) weapon->Fire(RangedWeapon::Callback{});
    exitTime = Time::time + waitTime;
}

void LegionnaireShootState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (Time::time > exitTime) animator.SetBool("Shoot", false);
}

void LegionnaireThrowGrenadeState::LoadFields(const BehaviourFields& fields) {
    waitTime = fields.GetFloat("waitTime", waitTime);
}

void LegionnaireThrowGrenadeState::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (launcher) launcher->ThrowGrenade();
    exitTime = Time::time + waitTime;
}

void LegionnaireThrowGrenadeState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (Time::time > exitTime) animator.SetBool("ThrowGrenade", false);
}

} // namespace Grimward
