/*
 * Drives a slide from choosing a target to leaving the state. Entry picks the target, starts the
 * root motion's slide routine and makes the hero ignore damage; updates watch the distance and set
 * the trigger for cover or melee once. The exit steps then blend the hero toward what was reached
 * and undo the entry's settings. `m_targetReached` links these steps: it stops further checks and
 * decides whether the exit blends at all.
 */
#include "game/combat/hero/HeroSlideState.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/battle/Map.h"
#include "game/combat/camera/CameraExt.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace Grimward {

namespace {

void SetIgnoreDamage(Hero* hero, bool value) {
    if (Damageable* health = hero ? hero->damageable() : nullptr) health->ignoreDamage = value;
}

Quaternion LookAlong(Vector3 direction) {
    return direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction, Vector3::up)
                                           : Quaternion::identity;
}

} // namespace

void HeroSlideState::OnSLStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    if (!hero || !hero->rootMotion) return;
    HeroRootMotion* motion = hero->rootMotion.get();
    m_targetReached = false;
    animator.SetBool("Run", false);
    hero->UpdateTarget(true);
    target = hero->currentTarget;
    const Vector3 direction = target.direction();
    // Sideways to the travel direction: the hero slides on its flank.
    const Quaternion slideRotation =
        target.isCover() ? target.rotation() : LookAlong(Vector3::Cross(Vector3::up, direction));
    motion->m_moveDirection = direction.normalized();
    motion->RotateWhileTransition(slideRotation);
    // Gives 0.3 for a target at hand up to 1 at slideDistance or beyond; half that distance gives
    // 0.65. The exit sets it back to 1.
    motion->baseSpeed = Mathf::Clamp01(target.distance() / hero->slideDistance) * 0.7f + 0.3f;
    CameraExt::Shake(Camera::main(), 3.0f, 3.0f, 1.0f);
    CameraExt::Flash(Camera::main(), 2.0f, 1.5f);
    // The routine works on its own copy of the target, so a new target picked during updates does
    // not bend the slide's course.
    motion->StartCoroutine(motion->DoSlide(target));
    SetIgnoreDamage(hero, true);
}

void HeroSlideState::OnSLTransitionToStateUpdate(Animator& animator, const AnimatorStateInfo&,
                                                 int layerIndex) {
    // The root motion reads this value as the progress of the turn started on entry.
    animator.SetFloat("TransitionTime", animator.GetAnimatorTransitionInfo(layerIndex).normalizedTime);
}

void HeroSlideState::OnSLStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    if (!hero || m_targetReached) return;
    Map* map = BattleScene::ME ? BattleScene::ME->map.get() : nullptr;
    // A slide toward cover keeps its goal; otherwise an enemy found on the way becomes the target.
    if (!target.isCover() && map) {
        const Target nearest = map->GetTarget(hero->transform(), false, 0.0f);
        if (nearest.isEnemy()) target = nearest;
    }
    if (target.isCover() && target.distance() < kCoverReach) {
        m_targetReached = true;
        hero->currentCover = target.cover.get();
        animator.SetTrigger("Cover");
        return;
    }
    const float remaining = hero->rootMotion ? hero->rootMotion->slideRemainingDistance : 0.0f;
    // The enemy must be within kEnemyReach and also within what is left of the slide plus the
    // melee range: with 1 left and a range of 1.5, an enemy at 2 qualifies and one at 3 does not.
    if (target.isEnemy() && target.distance() < kEnemyReach &&
        target.distance() < remaining + hero->meleeRange) {
        m_targetReached = true;
        animator.SetTrigger("SlideMelee");
        // Clear results left from an earlier attack, so they cannot steer the one starting now.
        animator.ResetTrigger("EnemyWasKnockedDown");
        animator.ResetTrigger("KnockedTargetDead");
    }
}

void HeroSlideState::OnSLStatePreExit(Animator&, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    // Comes before the early return, so protection also ends when the slide reached nothing.
    SetIgnoreDamage(hero, false);
    if (!hero || !hero->rootMotion || !m_targetReached) return;
    if (target.isCover()) {
        // Both blends advance with "TransitionTime", which OnSLTransitionFromStateUpdate feeds
        // during the exit.
        hero->rootMotion->TranslateWhileTransition(target.position());
        hero->rootMotion->RotateWhileTransition(target.rotation());
    } else if (target.isEnemy()) {
        hero->rootMotion->RotateWhileTransition(LookAlong(target.direction()));
    }
}

void HeroSlideState::OnSLTransitionFromStateUpdate(Animator& animator, const AnimatorStateInfo&,
                                                   int layerIndex) {
    if (m_targetReached)
        animator.SetFloat("TransitionTime", animator.GetAnimatorTransitionInfo(layerIndex).normalizedTime);
}

void HeroSlideState::OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    // Also here: a slide left during its blend-in never reaches its start of exit.
    SetIgnoreDamage(hero, false);
    if (hero && hero->rootMotion) hero->rootMotion->baseSpeed = 1.0f;
    if (m_targetReached && target.isCover()) CameraExt::Shake(Camera::main(), 3.0f, 3.0f, 1.0f);
}

} // namespace Grimward
