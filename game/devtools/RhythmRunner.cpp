/*
 * Turns touches and target distance into the hero's run, shoot and melee commands. Each Update
 * first decides whether to run, starts the combat on the first run, and then takes one branch:
 * boss fight, glory kill, running, or standing to fight. Autoplay adds a wish to run while the
 * target is out of range. BossFightMode switches the branch and changes the weapon a little later
 * through a coroutine.
 */
#include "game/devtools/RhythmRunner.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/input/InputHelper.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/ui/Hud.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

namespace Grimward {

namespace {

RangedWeapon* CurrentWeapon(const Hero* hero) {
    return hero && hero->weaponManager ? hero->weaponManager->currentWeapon() : nullptr;
}

} // namespace

void RhythmRunner::Start() {
    m_hero = GetComponent<Hero>();
}

void RhythmRunner::OnEnable() {
    // Turning the component off and on again therefore leaves boss-fight mode, and the next run
    // calls StartCombat again.
    m_bossFightMode = false;
    m_firstTouch = false;
}

float RhythmRunner::targetDistance() const {
    // With no hero the distance is infinite, so it compares as out of range for any weapon.
    return m_hero ? m_hero->currentTarget.distance() : std::numeric_limits<float>::infinity();
}

float RhythmRunner::weaponRange() const {
    const RangedWeapon* weapon = CurrentWeapon(m_hero.get());
    return weapon ? weapon->range : 0;
}

bool RhythmRunner::Touching() const {
    if (!enableManualControls) return false;
    // A finger on the interface does not count, so pressing a toolbar button does not make the
    // hero run.
    for (const Touch& t : InputHelper::GetTouches())
        if (!IsTouchLifted(t.phase) && !InputHelper::IsPointerOverUIObject(t.position)) return true;
    return false;
}

void RhythmRunner::Label(const char* text) {
    if (noTarget) noTarget->text = text;
}

void RhythmRunner::Update() {
    Hero* hero = m_hero.get();
    if (!hero || hero->controlsLocked) return;
    const Target& target = hero->currentTarget;
    const bool touching = Touching();
    bool wantRun = touching;
    // Near a StandStill enemy the automatic mode does not close in.
    if (autoplay && !suspendAutoplay &&
        (!target.isEnemy() || target.enemy->playerAIBehaviour == playerAIBehaviour::Default))
        wantRun = touching || targetDistance() > weaponRange();

    if (wantRun && !m_firstTouch) {
        m_firstTouch = true;
        if (BattleScene::ME) BattleScene::ME->StartCombat();
    }

    if (m_bossFightMode) {
        bool began = false;
        for (const Touch& t : InputHelper::GetTouches()) began = began || t.phase == TouchPhase::Began;
        // In this mode a shot needs a touch that began this frame; holding the finger down does
        // not keep firing.
        hero->ShootPressed(wantRun && began);
        return;
    }

    RangedWeapon* weapon = CurrentWeapon(hero);
    if (hero->isGloryKill() && weapon && weapon->ammo <= 0) {
        hero->MeleePressed();
        return;
    }

    if (wantRun) {
        // Allows a shot only on the first frame of a run, as m_running is set just below. With
        // range 10 and the target at 12 the gap is 2, inside the band of 3, so it fires.
        const bool fire = autoplay && target.isEnemy() &&
                          std::fabs(targetDistance() - weaponRange()) < kAutoFireBand && !m_running;
        hero->ShootPressed(fire);
        hero->RunPressed(true);
        m_running = true;
        Label("RUN");
        return;
    }

    hero->RunPressed(false);
    m_running = false;
    if (target.isEnemy() && weapon && target.distance() < weapon->range) {
        // Too close to shoot means melee, but a knocked-down enemy inside the minimum range is
        // still shot while there is ammo.
        if (target.distance() < weapon->minrange && !target.enemy->knockedDown) {
            hero->MeleePressed();
            Label("MELEE");
        } else if (weapon->ammo <= 0) {
            hero->MeleePressed();
            Label("MELEE");
        } else {
            hero->ShootPressed(true);
            Label("FIRE");
        }
        return;
    }
    hero->ShootPressed(false);
    Label("NO TARGET");
}

void RhythmRunner::BossFightMode() {
    m_bossFightMode = true;
    if (m_hero) {
        // Both commands are released here because the boss-fight branch of Update returns before
        // it reaches RunPressed, and a run in progress would go on.
        m_hero->RunPressed(false);
        m_hero->ShootPressed(false);
    }
    if (auto* animator = GetComponent<Animator>()) animator->SetBool(kBossFightParameter, true);
    if (BattleScene::ME && BattleScene::ME->hud) BattleScene::ME->hud->ShowCombatMessage(kBossFightBanner);
    StartCoroutine(SwitchToSpecial());
}

Routine RhythmRunner::SwitchToSpecial() {
    co_await Wait::Seconds(kSpecialWeaponDelay);
    // Checked again after the wait, during which the hero may have gone.
    if (m_hero && m_hero->weaponManager) m_hero->weaponManager->SwitchWeapon(kSpecialSlot);
}

} // namespace Grimward
