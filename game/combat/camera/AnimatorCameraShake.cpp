/*
 * Fires one camera shake per visit to an animator state. Entering the state re-arms the latch, and
 * the first update past startTime sets it and sends the shake to the main camera through
 * CameraExt.
 */
#include "game/combat/camera/AnimatorCameraShake.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CameraExt.h"

namespace Grimward {

void AnimatorCameraShake::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    m_completed = false;
}

void AnimatorCameraShake::OnStateUpdate(Animator&, const AnimatorStateInfo& stateInfo, int) {
    // The start is exclusive: with startTime 0, an update at exactly 0 waits for the next one. A
    // frame that jumps from before startTime to beyond 1 gives no shake.
    if (m_completed || stateInfo.normalizedTime > 1 || stateInfo.normalizedTime <= startTime) return;
    m_completed = true;
    CameraExt::Shake(Camera::main(), magnitude, frequency, duration);
}

void AnimatorCameraShake::LoadFields(const BehaviourFields& fields) {
    startTime = fields.GetFloat("startTime", startTime);
    const auto m = fields.GetFloats("magnitude");
    if (m.size() >= 2) magnitude = Vector2(m[0], m[1]);
    frequency = fields.GetFloat("frequency", frequency);
    duration = fields.GetFloat("duration", duration);
}

void AnimatorCameraShake::Register() {
    StateMachineBehaviour::Register<AnimatorCameraShake>("AnimatorCameraShake");
}

} // namespace Grimward
