/*
 * Turns the hero's target and weapon state into run, shoot, melee and reload inputs once per
 * update. Step refreshes the target, copies what it needs into a Situation, has Decide choose
 * without touching the scene, then applies the Decision and keeps its run flag for the next frame.
 * Locked controls, autoplay off or a suspension stop all of it. AutoFire is independent and drives
 * a weapon in timed bursts.
 */
#include "game/combat/hero/AutoRunner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/combat/battle/BattleHud.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/weapons/RangedWeapon.h"

namespace Grimward {

namespace {

constexpr const char* kRun = "RUN";
constexpr const char* kMelee = "MELEE";
constexpr const char* kNoTarget = "NO TARGET";
constexpr float kSightFactor = 35; // degrees × units: 3.5° at 10 units, 1° at 35
constexpr int kBurstShots = 4;

} // namespace

void AutoRunner::Start() {
    if (!m_hero) m_hero = gameObject()->GetComponent<Hero>();
}

void AutoRunner::OnEnable() {
    // Lets the next decision to run call StartCombat again.
    m_firstTouch = false;
}

void AutoRunner::SetAutoplay(bool value) {
    m_autoplay = value;
    if (value) return;
    // Off, the autopilot decides nothing: its last decision must not stay on the HUD.
    SetLabel("");
    // This may be called before Start has cached the hero, hence the lookup.
    if (Hero* hero = m_hero ? m_hero.get() : gameObject()->GetComponent<Hero>()) {
        hero->ShootPressed(false);
        hero->RunPressed(false);
    }
}

void AutoRunner::SetLabel(const char* text) {
    m_decision = text;
    if (noTarget) noTarget->text = text;
}

void AutoRunner::Update() {
    Step();
}

void AutoRunner::Step() {
    if (!m_hero) m_hero = gameObject()->GetComponent<Hero>();
    Hero* hero = m_hero.get();
    if (!hero || hero->controlsLocked || !m_autoplay || suspendAutoplay) return;
    HeroWeaponManager* weapons = hero->weaponManager.get();
    RangedWeapon* weapon = weapons ? weapons->currentWeapon() : nullptr;

    // An empty gun during a finishing move leaves melee as the one input, and the normal decision
    // is skipped.
    if (hero->isGloryKill() && weapon && weapon->noAmmo()) {
        hero->MeleePressed();
        return;
    }

    hero->UpdateTarget(false);
    const Target& target = hero->currentTarget;
    Enemy* enemy = target.isEnemy() ? target.enemy.get() : nullptr;
    Situation s;
    s.targetIsEnemy = enemy != nullptr;
    if (enemy) {
        s.enemyDead = enemy->isDead();
        s.enemyStandStill = enemy->playerAIBehaviour == playerAIBehaviour::StandStill;
        s.enemyKnockedDown = enemy->isKnockedDown();
    }
    s.distance = target.distance();
    s.angle = target.angle();
    s.meleeRange = hero->meleeRange;
    s.reloading = weapons && weapons->reloading();
    if (weapon) {
        s.weaponRange = weapon->range;
        s.minRange = weapon->minrange;
        s.canBeReloaded = weapon->canBeReloaded();
        s.completelyOutOfAmmo = weapon->completelyOutOfAmmo();
    }
    s.wasRunning = m_running;

    const Decision d = Decide(s);
    if (d.reload && weapons) weapons->Reload();
    if (d.run && !m_firstTouch) {
        m_firstTouch = true;
        if (BattleScene::ME) BattleScene::ME->StartCombat();
    }
    if (d.melee) hero->MeleePressed();
    // Keep leaves the trigger as it was; a melee decision carries Keep, so this does not overwrite
    // the Shoot bool that MeleePressed just cleared.
    if (d.shoot != Press::Keep) hero->ShootPressed(d.shoot == Press::Press);
    hero->RunPressed(d.run);
    m_running = d.run;
    if (d.label) SetLabel(d.label);
}

// Running is settled first and the trigger second. With range 10 and a live enemy at 12 that is
// not standing still, run is true; 12 is within kRangeBand of 10, so a hero who was standing fires
// if the angle is under 35 / 12, about 2.9 degrees. On the next frame wasRunning is true and the
// trigger is released.
AutoRunner::Decision AutoRunner::Decide(const Situation& s) {
    Decision d;
    d.reload = !s.reloading && s.canBeReloaded && !s.targetIsEnemy;
    const bool atMeleeRange = s.distance < s.meleeRange;
    // Distance 0 makes the limit infinite and any finite angle passes; infinite distance makes it
    // 0 and no angle from 0 up does.
    const bool onSight = s.angle < kSightFactor / s.distance;
    d.run = !s.targetIsEnemy || (!s.enemyStandStill && s.distance > s.weaponRange);
    if (s.completelyOutOfAmmo && !atMeleeRange) d.run = true;
    // Inside the weapon's minimum range but out of melee reach the hero closes in: a strike from where
    // it stands would not land, and an enemy that cannot come nearer (its path blocked) never would.
    if (s.targetIsEnemy && !s.enemyDead && !s.enemyKnockedDown && s.distance < s.minRange && !atMeleeRange)
        d.run = true;

    if (!d.run) {
        if (!s.targetIsEnemy || s.enemyDead) {
            d.shoot = Press::Release;
            d.label = kNoTarget;
        } else if (s.distance < s.weaponRange) {
            // An enemy this close and still standing is already within melee reach, since the rule
            // above turned the other case into a run.
            if (s.distance < s.minRange && !s.enemyKnockedDown) {
                d.melee = true;
                d.label = kMelee;
            } else if (s.completelyOutOfAmmo && atMeleeRange) {
                d.melee = true;
                d.label = kMelee;
            } else if (onSight) {
                // Off sight the trigger stays as it was.
                d.shoot = Press::Press;
            }
        } else {
            d.shoot = Press::Release;
            d.label = kNoTarget;
        }
        return d;
    }
    // Coming out of a fight toward a target just out of range: keep firing while on sight.
    if (s.targetIsEnemy && std::fabs(s.distance - s.weaponRange) <= kRangeBand && !s.wasRunning)
        d.shoot = onSight ? Press::Press : Press::Keep;
    else
        d.shoot = Press::Release;
    d.label = kRun;
    return d;
}

void AutoRunner::BossFightMode() {
    if (!m_hero) m_hero = gameObject()->GetComponent<Hero>();
    Hero* hero = m_hero.get();
    if (!hero) return;
    hero->RunPressed(false);
    hero->ShootPressed(false);
    if (hero->m_animator) hero->m_animator->SetBool("BossFight", true);
    if (BattleHud* hud = BattleScene::ME ? BattleScene::ME->battleHud() : nullptr)
        hud->ShowCombatMessage("BOSS FIGHT");
    if (gameObject()->activeInHierarchy()) StartCoroutine(SwitchToBossWeapon());
}

Routine AutoRunner::SwitchToBossWeapon() {
    co_await Wait::Seconds(kBossWeaponDelay);
    // The hero may be gone after the delay, so both references are tested again.
    if (m_hero && m_hero->weaponManager) m_hero->weaponManager->SwitchWeapon(kBossWeaponSlot);
}

void AutoFire::OnEnable() {
    if (!weapon) return;
    weapon->Init(1.0f);
    // Set after Init, so these values stand whatever Init assigned.
    weapon->ammoCapacity = 2;
    weapon->ammo = 2;
    weapon->fireRate = 0.1f;
    weapon->accuracy = 2;
    weapon->infiniteAmmo = true;
    StartCoroutine(Bursts());
}

Routine AutoFire::Bursts() {
    co_await Wait::Realtime(Random::Range(0.0f, 1.0f));
    for (;;) {
        int shots = 0;
        while (shots < kBurstShots) {
            // Only a shot that Fire reports as made counts; a refused one is tried again next
            // frame.
            if (weapon && weapon->Fire(RangedWeapon::Callback{})) ++shots;
            co_await Wait::Frame();
        }
        co_await Wait::Realtime(Random::Range(0.3f, 2.0f));
    }
}

AutoRunner* AttachAutoRunner(Hero* hero) {
    if (!hero) return nullptr;
    // Reusing one already there keeps two autopilots from pressing inputs on the same hero.
    if (auto* existing = hero->gameObject()->GetComponent<AutoRunner>()) return existing;
    return hero->gameObject()->AddComponent<AutoRunner>();
}

} // namespace Grimward
