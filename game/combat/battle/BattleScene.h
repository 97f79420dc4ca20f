#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/CombatStatsModifier.h"
#include "game/missions/MissionResults.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class ParticleSystem;
}

namespace Grimward {

class AutoRunner;
class BattleHost;
class BattleHud;
class DamageDirector;
class DropSpawner;
class Hero;
class Hud;
class Level;
class Map;
class Perk;

// Runs one battle from its set-up to its result; stays in the scene and serves one battle after
// another. Triggers, the hero, enemies and the autopilot reach it through ME.
class BattleScene : public Behaviour, public CombatStatsTarget {
public:
    static inline BattleScene* ME = nullptr;

    Ref<Grimward::Map> map;
    Ref<Hero> hero;
    // The HUD's widgets, for the screens and controls that reach them; the battle itself drives the
    // same object as a BattleHud. Set both with SetHud.
    Ref<Hud> hud;
    Ref<AutoRunner> autoRunner;
    Ref<BattleHost> battleScreen;
    Ref<GameObject> deathSequence;
    Ref<GameObject> hellSequence;
    Ref<ParticleSystem> teleportFX;
    float teleportStartTime = 4;
    MissionResults results;

    static constexpr float kTeleportWait = 3.5f;
    static constexpr float kDeathFirstWait = 1.3f;
    static constexpr float kDeathSecondWait = 1.2f;
    static constexpr float kHellWait = 1.2f;
    static constexpr const char* kNoControlsLevel = "S1";
    static constexpr int kControlsTutorialProgress = 5;

    // A template so that only the caller, who built the HUD, needs its class.
    template <class H> void SetHud(H* h) {
        hud = h;
        m_hud = h;
    }
    BattleHud* battleHud() const { return m_hud.get(); }

    void Init(std::shared_ptr<Level> level, const WeaponSet& weapons, bool autoplay);
    void ReadyToStart();
    void StartCombat();
    void EnemyKilled();
    void BossFight();
    void ShowPerkScreen() {}
    void InitPerk(Perk*) {}
    void ImmediateEnd(bool win);
    void MissionCompleted();
    void MissionFailed();
    void TimeIsUp();
    void Dispose();
    Vector3 LastSeenHeroPosition() const;
    float ToHeroAngle() const;
    static void ScaleAround(Transform* target, const Vector3& pivot, const Vector3& newScale);

    bool timeLimited() const { return m_timeLimited; }
    bool runEnded() const { return m_runEnded; }
    bool teleportationStarted() const { return m_teleportationStarted; }
    float elapsedTime() const { return m_elapsedTime; }
    float timeLimit() const { return m_timeLimit; }
    const std::shared_ptr<Level>& level() const { return m_level; }
    const std::shared_ptr<DamageDirector>& damageDirector() const { return m_damageDirector; }
    const std::shared_ptr<DropSpawner>& dropSpawner() const { return m_dropSpawner; }

    // CombatStatsTarget: forwarded to the hero's health, root motion, weapons and drop spawner.
    void Heal(float fraction) override;
    void AddBaseHealthBonus(float fraction) override;
    void AddHealBonus(float bonus) override;
    void AddMovespeedBonus(float bonus) override;
    void AddAmmoCapacityBonus(float bonus) override;
    void AddRateOfFireBonus(float bonus) override;
    void AddAccuracyBonus(float bonus) override;
    void AddDamageBonus(float bonus) override;
    void AdditionalCriticalDamage(float bonus) override;
    void AdditionalCriticalChance(float bonus) override;
    void AdditionalAmmoDrop(float chance, int amount) override;
    void AdditionalHealthDrop(float chance, int amount) override;
    void AdditionalCreditsDrop(float chance, int amount) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Timer();
    Routine Teleport();
    Routine UnTeleport();
    Routine DeathSequence();
    Routine HellSequence();
    void FillAndReport(MissionStatus status, float health);
    float HeroHealth() const;
    void DisposeHud();
    void DisposeMap();
    void StopEndingRoutines();

    bool m_timeLimited = false;
    bool m_runEnded = false;
    bool m_teleportationStarted = false;
    bool m_timerRunning = false;
    float m_elapsedTime = 0;
    float m_timeLimit = 0;
    Ref<BattleHud> m_hud;
    std::shared_ptr<Level> m_level;
    std::shared_ptr<DamageDirector> m_damageDirector;
    std::shared_ptr<DropSpawner> m_dropSpawner;
    Coroutine m_teleportRoutine;
    Coroutine m_timerRoutine;
    // The ending's own routines: a disposed battle stops them, so they never act on the next one.
    Coroutine m_unTeleportRoutine;
    Coroutine m_sequenceRoutine;
};

} // namespace Grimward
