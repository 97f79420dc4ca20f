/*
 * Plays a knockback: entry loads the starting speed and switches the slide helper off, each update
 * moves the object along its own back axis and then lowers the speed, and exit switches the helper
 * on again.
 */
#include "game/combat/hero/HeroPushedState.h"

#include "game/combat/battle/SlideIndicatorTrigger.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <limits>

namespace Grimward {

void HeroPushedState::LoadFields(const BehaviourFields& fields) {
    punchSpeed = fields.GetFloat("punchSpeed", punchSpeed);
    punchSpeedDecay = fields.GetFloat("punchSpeedDecay", punchSpeedDecay);
}

void HeroPushedState::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    currentSpeed = punchSpeed;
    if (slideHelper) slideHelper->SetEnabled(false);
}

void HeroPushedState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    // denorm_min is the smallest positive float, so this holds once the speed is zero or below: 6
    // with a decay of 12 gets there in about half a second.
    if (currentSpeed < std::numeric_limits<float>::denorm_min()) animator.SetBool("Pushed", false);
    animator.transform()->Translate(Vector3::back * (currentSpeed * Time::deltaTime), Space::Self);
    currentSpeed -= punchSpeedDecay * Time::deltaTime;
}

void HeroPushedState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    if (slideHelper) slideHelper->SetEnabled(true);
}

} // namespace Grimward
