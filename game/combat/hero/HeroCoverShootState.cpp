/*
 * Places and aims the hero for firing from cover. Entry decides once whether to step out and
 * stores the choice in a flag, and later updates keep tracking the target only when the hero is
 * outside.
 */
#include "game/combat/hero/HeroCoverShootState.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"

namespace Grimward {

void HeroCoverShootState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    if (!hero || !hero->rootMotion) return;
    hero->UpdateTarget(false);
    // At a distance of 2.1 or less, or with no cover, the hero stays where it stands and only
    // turns.
    if (hero->currentCover && hero->currentTarget.distance() > kStepOutDistance) {
        const Transform* cover = hero->currentCover->transform();
        // The offset follows the cover's own forward axis: a cover at the origin facing +Z puts
        // the hero at (0, 0, 1.5).
        const Vector3 place = cover->position() + cover->forward() * kOutsideOffset;
        hero->transform()->SetPosition(place);
        // The hero has just moved, so the target is refreshed before its direction is read for the
        // new place.
        hero->UpdateTarget(false);
        hero->rootMotion->SetTransform(place, hero->currentTarget.direction());
        outside = true;
    } else {
        hero->rootMotion->SetTransform(hero->transform()->position(), hero->currentTarget.direction());
        outside = false;
    }
}

void HeroCoverShootState::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    if (!outside || !hero || !hero->rootMotion) return;
    hero->UpdateTarget(false);
    hero->rootMotion->SetLookDirection(hero->currentTarget.direction());
    hero->rootMotion->m_moveDirection = hero->transform()->forward().normalized();
}

void HeroCoverShootState::OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {}

} // namespace Grimward
