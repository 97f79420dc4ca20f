/*
 * Scales each update's step by the frame time, so the distance covered per second matches the
 * loaded speed at any frame rate.
 */
#include "game/combat/hero/HeroRunState.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Grimward {

void HeroRunState::LoadFields(const BehaviourFields& fields) {
    speed = fields.GetFloat("speed", speed);
}

void HeroRunState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    animator.transform()->Translate(Vector3::forward * (speed * Time::deltaTime), Space::Self);
}

} // namespace Grimward
