/*
 * Records the hero's pose on entry, then derives each update's pose from that start, the cover's
 * pose and the clip's progress. Position is written directly, while rotation goes to the root
 * motion as a goal.
 */
#include "game/combat/hero/HeroShootToCoverState.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"

namespace Grimward {

void HeroShootToCoverState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (!owner()) return;
    initPosition = owner()->transform()->position();
    initRotation = owner()->transform()->rotation();
}

void HeroShootToCoverState::OnSLStateUpdate(Animator&, const AnimatorStateInfo& stateInfo, int) {
    Hero* hero = owner();
    if (!hero || !hero->currentCover || !hero->rootMotion) return;
    const float t = stateInfo.normalizedTime;
    // Smoothstep, flat at both ends: a quarter of the clip gives about 0.16, half gives 0.5.
    const float s = 3.0f * t * t - 2.0f * t * t * t;
    const Transform* cover = hero->currentCover->transform();
    hero->transform()->SetPosition(Vector3::Lerp(initPosition, cover->position(), s));
    hero->rootMotion->m_targetRotation = Quaternion::Slerp(initRotation, cover->rotation(), s);
}

} // namespace Grimward
