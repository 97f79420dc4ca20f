/*
 * Plays the hero by pressing and releasing its run, shoot and melee controls. Each Step refreshes
 * the target, then chooses between running and fighting from distance, weapon range and ammo.
 * BossFightMode stops the hero and switches weapon after a delay. AutoFire works separately,
 * firing a weapon in endless bursts.
 */
#include "game/combat/AutoRunner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/combat/BattleScene.h"
#include "game/combat/Enemy.h"
#include "game/combat/Hero.h"
#include "game/combat/HeroWeaponManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/ui/Hud.h"

namespace Grimward {

namespace {

constexpr const char* kRun = "RUN";
constexpr const char* kMelee = "MELEE";
constexpr const char* kNoTarget = "NO TARGET";
constexpr float kSightFactor = 35; // degrees × units: 3.5° at 10 units, 1° at 35
constexpr int kBurstShots = 4;

// The allowed angle shrinks with distance, so the sideways error stays near 0.6 units: 3.5° at 10
// units and 1° at 35 give about the same miss.
bool OnSight(const Target& target, float distance) {
    return target.angle() < kSightFactor / distance;
}

} // namespace

void AutoRunner::Start() {
    if (!m_hero) m_hero = gameObject()->GetComponent<Hero>();
}

// Lets the first run after each enable call StartCombat again.
void AutoRunner::OnEnable() {
    m_firstTouch = false;
}

void AutoRunner::SetAutoplay(bool value) {
    m_autoplay = value;
    // Step does nothing while autoplay is off, so the held controls are released here. The hero is
    // looked up because Start may not have run yet.
    if (value) return;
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

    // A glory kill with no ammo is finished by melee, before any targeting.
    if (hero->isGloryKill() && weapon && weapon->noAmmo()) {
        hero->MeleePressed();
        return;
    }

    hero->UpdateTarget(false);
    const Target& target = hero->currentTarget;
    Enemy* enemy = target.isEnemy() ? target.enemy.get() : nullptr;

    // Reloads only while no enemy is targeted, so a fight isn't interrupted.
    if (weapons && weapon && !weapons->reloading() && weapon->canBeReloaded() && !enemy) weapons->Reload();

    const float distance = target.distance();
    const float weaponRange = weapon ? weapon->range : 0.0f;
    const bool outOfAmmo = weapon && weapon->completelyOutOfAmmo();
    const bool atMeleeRange = distance < hero->meleeRange;

    // Only enemies with the Default behaviour are chased; for others the hero holds its ground
    // even out of range.
    bool run = !enemy || (enemy->playerAIBehaviour == playerAIBehaviour::Default && distance > weaponRange);
    // Without ammo the hero must close in. At distance 12 with weapon range 20 and melee range 3
    // it would stand and shoot, but now it runs.
    if (outOfAmmo && !atMeleeRange) run = true;

    if (!run) {
        hero->RunPressed(false);
        m_running = false;
        if (!enemy || enemy->isDead()) {
            hero->ShootPressed(false);
            SetLabel(kNoTarget);
            return;
        }
        if (distance < weaponRange) {
            // Too close for the weapon means melee, except against a knocked-down enemy, which can
            // still be shot.
            if (weapon && distance < weapon->minrange && !enemy->isKnockedDown()) {
                hero->MeleePressed();
                SetLabel(kMelee);
            } else if (outOfAmmo && atMeleeRange) {
                hero->MeleePressed();
                SetLabel(kMelee);
            } else if (OnSight(target, distance)) {
                hero->ShootPressed(true);
            }
        } else {
            hero->ShootPressed(false);
            SetLabel(kNoTarget);
        }
        return;
    }

    if (!m_firstTouch) {
        m_firstTouch = true;
        if (BattleScene::ME) BattleScene::ME->StartCombat();
    }
    if (enemy && std::fabs(distance - weaponRange) <= kRangeBand && !m_running) {
        // Coming out of a fight toward a target just out of range: keep firing while on sight.
        if (OnSight(target, distance)) hero->ShootPressed(true);
    } else {
        hero->ShootPressed(false);
    }
    hero->RunPressed(true);
    m_running = true;
    SetLabel(kRun);
}

void AutoRunner::BossFightMode() {
    if (!m_hero) m_hero = gameObject()->GetComponent<Hero>();
    Hero* hero = m_hero.get();
    if (!hero) return;
    hero->RunPressed(false);
    hero->ShootPressed(false);
    if (hero->m_animator) hero->m_animator->SetBool("BossFight", true);
    if (BattleScene::ME && BattleScene::ME->hud) BattleScene::ME->hud->ShowCombatMessage("BOSS FIGHT");
    // The coroutine is started only on an active object.
    if (gameObject()->activeInHierarchy()) StartCoroutine(SwitchToBossWeapon());
}

Routine AutoRunner::SwitchToBossWeapon() {
    co_await Wait::Seconds(kBossWeaponDelay);
    // Checked again because the hero may have gone during the wait.
    if (m_hero && m_hero->weaponManager) m_hero->weaponManager->SwitchWeapon(kBossWeaponSlot);
}

void AutoFire::OnEnable() {
    if (!weapon) return;
    // Init comes first so that the values set below stand.
    weapon->Init(1.0f);
    weapon->ammoCapacity = 2;
    weapon->ammo = 2;
    weapon->fireRate = 0.1f;
    weapon->accuracy = 2;
    weapon->infiniteAmmo = true;
    StartCoroutine(Bursts());
}

Routine AutoFire::Bursts() {
    // The random delay keeps several shooters from firing in step.
    co_await Wait::Realtime(Random::Range(0.0f, 1.0f));
    for (;;) {
        int shots = 0;
        while (shots < kBurstShots) {
            // Only successful shots count; a refused one is retried next frame, so each burst has
            // four real shots.
            if (weapon && weapon->Fire(RangedWeapon::Callback{})) ++shots;
            co_await Wait::Frame();
        }
        co_await Wait::Realtime(Random::Range(0.3f, 2.0f));
    }
}

// Can be called repeatedly: an existing runner is returned, and a null hero gives null.
AutoRunner* AttachAutoRunner(Hero* hero) {
    if (!hero) return nullptr;
    if (auto* existing = hero->gameObject()->GetComponent<AutoRunner>()) return existing;
    return hero->gameObject()->AddComponent<AutoRunner>();
}

} // namespace Grimward
