/*
 * Takes a battle from set-up to reported result, and can then be set up for the next. Init builds
 * the level's map, drops and damage handling and readies the hero; ReadyToStart hands over the
 * controls and starts the clock if the battle has a limit. A win, a loss, the end of time or an
 * immediate end sets m_runEnded, which the other endings and the timer check. Each ending reports
 * through FillAndReport, some only after a timed sequence. Dispose stops the routines and clears
 * the battle away. The remaining methods pass stat bonuses on to the hero's parts and the drop
 * spawner.
 */
#include "game/combat/battle/BattleScene.h"

#include "game/combat/hero/AutoRunner.h"
#include "game/combat/battle/BattleHost.h"
#include "game/combat/battle/BattleHud.h"
#include "game/combat/battle/DamageDirector.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/DropSpawner.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/battle/Map.h"
#include "game/combat/camera/CameraExt.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/missions/Level.h"
#include "game/render/RenderPipeline.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

void BattleScene::Awake() {
    ME = this;
    // Every enemy death on the bus counts into the running battle's result, for the whole run.
    EventManager::StartListening(ZVEvent::EnemyKilled, this, &BattleScene::EnemyKilled);
}

void BattleScene::OnDestroy() {
    EventManager::StopListening(ZVEvent::EnemyKilled, this, &BattleScene::EnemyKilled);
    // Cleared only if it still points here, so a scene destroyed late does not wipe out its
    // successor's entry.
    if (ME == this) ME = nullptr;
}

void BattleScene::EnemyKilled() {
    results.enemiesKilled += 1;
}

void BattleScene::StopEndingRoutines() {
    // Pointers to the members, so that the stored handles themselves are emptied and no finished
    // battle's routine is stopped twice.
    for (Coroutine* routine :
         {&m_timerRoutine, &m_teleportRoutine, &m_unTeleportRoutine, &m_sequenceRoutine}) {
        if (*routine) StopCoroutine(*routine);
        *routine = {};
    }
    // Nothing else clears this flag; left set, it would keep StartCombat from starting the next
    // battle's timer.
    m_timerRunning = false;
}

void BattleScene::Init(std::shared_ptr<Level> level, const WeaponSet& weapons, bool autoplay) {
    // The old routines go first, since they would otherwise scale the new map or report into the
    // new results.
    StopEndingRoutines();

    m_level = std::move(level);
    // The order matters: the damage director takes the drop spawner, and the map takes both.
    m_dropSpawner = std::make_shared<DropSpawner>();
    m_damageDirector = std::make_shared<DamageDirector>(hero.get(), weapons, m_level->requiredDPS,
                                                        m_level->requiredPlayerDamage, m_dropSpawner);
    map = m_level->GetMap(m_damageDirector, m_dropSpawner);

    if (hero)
        hero->StartCombat(map ? map->GetHeroStartPosition() : Vector3::zero, weapons, m_level->infiniteAmmo,
                          m_level->startingHealth, m_level->invincibleHero);
    if (autoRunner) {
        autoRunner->SetAutoplay(autoplay);
        autoRunner->suspendAutoplay = false;
    }
    // The tutorial shows at progress 4 but no longer at 5; without a profile it is left out.
    const bool showControlsTutorial =
        GameState::profile && GameState::profile->gameProgress() < kControlsTutorialProgress;
    if (m_hud) m_hud->Init(hero.get(), map.get(), showControlsTutorial);

    m_timeLimited = false;
    m_runEnded = false;
    m_teleportationStarted = false;

    // A limit of 1 or less means an untimed battle, whatever the bonus. A limit of 60 with a bonus
    // of 15 gives 75 seconds.
    if (m_level->timeLimit > 1) {
        m_timeLimited = true;
        m_elapsedTime = 0;
        m_timeLimit = m_level->timeLimit + m_level->timeBonus;
        if (m_hud) {
            m_hud->ShowTimeLimit(m_timeLimit);
            m_hud->ShowTimeLeft(m_timeLimit - m_elapsedTime);
        }
    } else if (m_hud) {
        m_hud->HideTimeLimit();
    }

    results = MissionResults{};
    results.level = m_level;
    results.enemiesKilled = 0;
    results.weapons = weapons;

    // Applied last, because the modifier's bonuses go to the hero and drop spawner set up above.
    if (m_level->combatStatsModifier) m_level->combatStatsModifier->Apply(*this);
}

void BattleScene::ReadyToStart() {
    if (!m_level) return;
    // On the level named by kNoControlsLevel the controls are not shown, yet the hero is still
    // unlocked below.
    if (m_level->uid != kNoControlsLevel && m_hud) m_hud->ShowControls();
    if (hero) hero->controlsLocked = false;
    // The limit runs in manual play too: the clock starts with the run, not with the autopilot.
    StartCombat();
}

void BattleScene::StartCombat() {
    // Repeated calls are harmless: an untimed or ended battle starts no clock, and a running one
    // does not get a second.
    if (!m_timeLimited || m_timerRunning || m_runEnded) return;
    m_timerRunning = true;
    m_timerRoutine = StartCoroutine(Timer());
}

Routine BattleScene::Timer() {
    for (;;) {
        if (m_runEnded) co_return;
        m_elapsedTime += Time::deltaTime;
        // With a limit of 60 and a start time of 4, the teleport begins just after 56 seconds. Its
        // 3.5 second wait and half a second of stretching then fill the time up to the limit.
        if (!m_teleportationStarted && m_elapsedTime > m_timeLimit - teleportStartTime) {
            m_teleportationStarted = true;
            m_teleportRoutine = StartCoroutine(Teleport());
        }
        if (m_elapsedTime > m_timeLimit) {
            // Suspended before the ending begins, so the autopilot stops acting for the hero; Init
            // lifts this again.
            if (autoRunner) autoRunner->suspendAutoplay = true;
            TimeIsUp();
        }
        if (m_hud) m_hud->ShowTimeLeft(m_timeLimit - m_elapsedTime);
        co_await Wait::Frame();
    }
}

Routine BattleScene::Teleport() {
    if (teleportFX) teleportFX->Play();
    const Vector3 target(3, 0.7f, 1);
    float rate = 0;
    co_await Wait::Seconds(kTeleportWait);
    for (;;) {
        // Checked after each wait, so an ending reached in the meantime leaves the map unstretched
        // from here on.
        if (m_runEnded) co_return;
        if (!(rate < 1)) co_return;
        rate += 2 * Time::deltaTime;
        // Squaring the rate makes the stretch start slowly: at rate 0.5 the blend is 0.25, so the
        // x scale is 1.5 and the y scale 0.925.
        const Vector3 scale = Vector3::Lerp(Vector3::one, target, std::min(1.0f, rate * rate));
        if (map) ScaleAround(map->transform(), hero ? hero->transform()->position() : Vector3::zero, scale);
        co_await Wait::Frame();
    }
}

Routine BattleScene::UnTeleport() {
    // Stopped first, or both routines would set the map's scale in the same frames.
    if (m_teleportRoutine) StopCoroutine(m_teleportRoutine);
    if (teleportFX) teleportFX->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    // Starts from the scale the map has now, so a teleport cut off halfway returns without a jump,
    // in about a third of a second.
    const Vector3 start = map ? map->transform()->localScale() : Vector3::one;
    float rate = 0;
    for (;;) {
        rate += 3 * Time::deltaTime;
        if (!(rate < 1)) {
            // The last step sets the exact scale, as the rate rarely lands on 1.
            if (map) map->transform()->SetLocalScale(Vector3::one);
            co_return;
        }
        // Checked on each frame because the death sequence can dispose of the map while this
        // routine runs.
        if (map)
            ScaleAround(map->transform(), hero ? hero->transform()->position() : Vector3::zero,
                        Vector3::Lerp(start, Vector3::one, rate));
        co_await Wait::Frame();
    }
}

void BattleScene::ScaleAround(Transform* target, const Vector3& pivot, const Vector3& newScale) {
    if (!target) return;
    target->Translate(-pivot, Space::Self);
    target->SetLocalScale(newScale);
    target->Translate(pivot, Space::Self);
}

void BattleScene::DisposeHud() {
    if (m_hud) m_hud->Dispose();
}

void BattleScene::DisposeMap() {
    if (map) map->Dispose();
    // Emptied so that a second call does nothing and routines still running see that the map is
    // gone.
    map = nullptr;
}

float BattleScene::HeroHealth() const {
    Damageable* health = hero ? hero->damageable() : nullptr;
    return health ? health->health() : 0;
}

// Endings are guarded: once one began, later ones do nothing, so a reward is paid once and a win is
// never followed by a loss.
void BattleScene::MissionCompleted() {
    if (m_runEnded) return;
    m_runEnded = true;
    // Runs on after this method returns; the win itself is reported in the same call.
    m_unTeleportRoutine = StartCoroutine(UnTeleport());
    DisposeHud();
    // The hero keeps its stance only when the level suppresses the win screen.
    if (hero && !(m_level && m_level->suppressWinScreen)) hero->Relax();
    FillAndReport(MissionStatus::Win, HeroHealth());
}

void BattleScene::MissionFailed() {
    if (m_runEnded) return;
    // Set before the sequence starts, so a win arriving during its 2.5 seconds of waiting is
    // ignored.
    m_runEnded = true;
    DisposeHud();
    m_unTeleportRoutine = StartCoroutine(UnTeleport());
    m_sequenceRoutine = StartCoroutine(DeathSequence());
}

void BattleScene::TimeIsUp() {
    if (m_runEnded) return;
    m_runEnded = true;
    DisposeHud();
    // No UnTeleport here: the sequence disposes of the stretched map before its first wait.
    m_sequenceRoutine = StartCoroutine(HellSequence());
}

void BattleScene::ImmediateEnd(bool win) {
    if (m_runEnded) return;
    if (hero) hero->Relax();
    m_runEnded = true;
    DisposeHud();
    if (hero) hero->controlsLocked = true;
    // Giving up counts as a retreat, not a death, and keeps the health the hero has left.
    FillAndReport(win ? MissionStatus::Win : MissionStatus::Retreat, HeroHealth());
}

Routine BattleScene::DeathSequence() {
    // Real time, so a slowed or paused game clock does not hold up the ending.
    co_await Wait::Realtime(kDeathFirstWait);
    CameraExt::Flash(Camera::main(), 5, 1);
    DisposeMap();
    if (hero) hero->Revive();
    if (deathSequence) deathSequence->SetActive(true);
    RenderPipeline::ForceFogRender = true; // the map is gone: bake the fog for what is left
    co_await Wait::Realtime(kDeathSecondWait);
    // Health is given as 0 outright, since the hero was revived above and its current value no
    // longer tells of the death.
    FillAndReport(MissionStatus::Killed, 0);
}

Routine BattleScene::HellSequence() {
    CameraExt::Flash(Camera::main(), 5, 0.5f);
    DisposeMap();
    if (hero) hero->Revive();
    if (hellSequence) hellSequence->SetActive(true);
    RenderPipeline::ForceFogRender = true;
    co_await Wait::Realtime(kHellWait);
    FillAndReport(MissionStatus::TimeIsUp, HeroHealth());
}

void BattleScene::FillAndReport(MissionStatus status, float health) {
    results.status = status;
    results.health = health;
    // Without a hero or weapon manager the list stays empty.
    results.weaponAmmo.clear();
    if (hero && hero->weaponManager) results.weaponAmmo = hero->weaponManager->GetRemainingAmmoCount();
    if (battleScreen) battleScreen->LevelCompleted(results);
}

void BattleScene::Dispose() {
    // Read before the hero and battle are cleared away, so the player's choice carries over.
    if (battleScreen && autoRunner) battleScreen->KeepAutoplay(autoRunner->autoplay());
    // Comes before the map and sequences are cleared, so no routine can switch a sequence back on
    // or report later.
    StopEndingRoutines();
    // Particles already in the air are removed too, while UnTeleport lets them fade out.
    if (teleportFX) teleportFX->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    DisposeMap();
    if (deathSequence) deathSequence->SetActive(false);
    if (hellSequence) hellSequence->SetActive(false);
    if (hero) hero->Dispose();
    // The director leaves the hero's health with the battle.
    m_damageDirector.reset();
}

Vector3 BattleScene::LastSeenHeroPosition() const {
    if (!hero) return transform()->position();
    const Vector3 heroPosition = hero->transform()->position();
    if (!hero->inCover()) return heroPosition;
    // A hero in cover is placed 1.5 units ahead of where it stands. If that point is less than 1
    // unit from this object, the true position is used instead.
    const Vector3 ahead = heroPosition + hero->transform()->forward() * 1.5f;
    return Vector3::Distance(ahead, transform()->position()) < 1 ? heroPosition : ahead;
}

float BattleScene::ToHeroAngle() const {
    // Measured to the last seen position, so cover shifts the angle as well.
    return Vector3::Angle(transform()->forward(), LastSeenHeroPosition() - transform()->position());
}

void BattleScene::BossFight() {
    if (autoRunner) autoRunner->BossFightMode();
}

// CombatStatsTarget.
void BattleScene::Heal(float fraction) {
    // Here and in the methods below, a bonus is dropped silently when the hero or the part that
    // takes it is absent.
    if (Damageable* d = hero ? hero->damageable() : nullptr) d->Heal(fraction);
}
void BattleScene::AddBaseHealthBonus(float fraction) {
    if (Damageable* d = hero ? hero->damageable() : nullptr) d->AddBaseHealthBonus(fraction);
}
void BattleScene::AddHealBonus(float bonus) {
    if (Damageable* d = hero ? hero->damageable() : nullptr) d->AddHealBonus(bonus);
}
void BattleScene::AddMovespeedBonus(float bonus) {
    if (hero && hero->rootMotion) hero->rootMotion->AddMovespeedBonus(bonus);
}
void BattleScene::AddAmmoCapacityBonus(float bonus) {
    if (hero && hero->weaponManager) hero->weaponManager->AddAmmoCapacityBonus(bonus);
}
void BattleScene::AddRateOfFireBonus(float bonus) {
    if (hero && hero->weaponManager) hero->weaponManager->AddRateOfFireBonus(bonus);
}
void BattleScene::AddAccuracyBonus(float bonus) {
    if (hero && hero->weaponManager) hero->weaponManager->AddAccuracyBonus(bonus);
}
void BattleScene::AddDamageBonus(float bonus) {
    if (hero && hero->weaponManager) hero->weaponManager->AddDamageBonus(bonus);
}
void BattleScene::AdditionalCriticalDamage(float bonus) {
    if (hero && hero->weaponManager) hero->weaponManager->AdditionalCriticalDamage(bonus);
}
void BattleScene::AdditionalCriticalChance(float bonus) {
    if (hero && hero->weaponManager) hero->weaponManager->AdditionalCriticalChance(bonus);
}
void BattleScene::AdditionalAmmoDrop(float chance, int amount) {
    // Drop bonuses live in this battle's spawner; Init makes a new one, so they do not carry over.
    if (m_dropSpawner) m_dropSpawner->AdditionalAmmoDrop(chance, amount);
}
void BattleScene::AdditionalHealthDrop(float chance, int amount) {
    if (m_dropSpawner) m_dropSpawner->AdditionalHealthDrop(chance, amount);
}
void BattleScene::AdditionalCreditsDrop(float chance, int amount) {
    if (m_dropSpawner) m_dropSpawner->AdditionalCreditsDrop(chance, amount);
}

} // namespace Grimward
