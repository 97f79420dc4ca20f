/*
 * Slides the hero in a straight line between two points captured on entry, so the path does not
 * depend on frame rate.
 */
#include "game/combat/hero/HeroDodgeState.h"

#include "game/combat/hero/Hero.h"

#include "engine/math/Mathf.h"

namespace Grimward {

void HeroDodgeState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (!owner()) return;
    m_initPosition = owner()->transform()->position();
    // Despite its name, the stored dodge direction is used as a world position here.
    m_targetPosition = owner()->GetDodgePosition();
}

void HeroDodgeState::OnSLStateUpdate(Animator&, const AnimatorStateInfo& stateInfo, int) {
    if (!owner()) return;
    // Clamped, so the hero stays on the end point if the state outlasts one pass.
    owner()->transform()->SetPosition(
        Vector3::Lerp(m_initPosition, m_targetPosition, Mathf::Clamp01(stateInfo.normalizedTime)));
}

} // namespace Grimward
