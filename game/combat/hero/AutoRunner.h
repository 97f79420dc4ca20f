#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace Grimward {

class Hero;
class RangedWeapon;

// The hero's autopilot: each frame it presses the inputs a player would (run, shoot, melee, reload).
class AutoRunner : public Behaviour {
public:
    // What the decision reads of the hero, its weapon and its target.
    struct Situation {
        bool targetIsEnemy = false; // a live enemy
        bool enemyDead = false;
        bool enemyStandStill = false;
        bool enemyKnockedDown = false;
        float distance = 0; // horizontal; infinite for a point target
        float angle = 0;    // degrees off the hero's facing
        float weaponRange = 0;
        float minRange = 0;
        float meleeRange = 0;
        bool reloading = false;
        bool canBeReloaded = false;
        bool completelyOutOfAmmo = false;
        bool wasRunning = false; // the previous decision was to run
    };
    enum class Press { Release, Press, Keep };
    struct Decision {
        bool reload = false;
        bool melee = false;
        bool run = false;
        Press shoot = Press::Keep;
        const char* label = nullptr; // null: the label stays
    };
    // Steps 4 to 8 of a frame's decision, free of the scene.
    static Decision Decide(const Situation& s);

    // "RUN", "MELEE" or "NO TARGET": the current decision, for a debug label.
    Ref<Text> noTarget;
    // Set by the battle at time-up, cleared by its Init.
    bool suspendAutoplay = false;

    bool autoplay() const { return m_autoplay; }
    // Turning it off releases the hero's shoot and run inputs.
    void SetAutoplay(bool value);
    void BossFightMode();

    // One decision; run by Update, public so a test can step it.
    void Step();

    bool running() const { return m_running; }
    bool firstTouch() const { return m_firstTouch; }
    const std::string& decision() const { return m_decision; }

    static constexpr float kBossWeaponDelay = 0.42f;
    static constexpr int kBossWeaponSlot = 2;
    // Within this many units of the weapon's range the first running frame still shoots.
    static constexpr float kRangeBand = 3;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Routine SwitchToBossWeapon();
    void SetLabel(const char* text);

    bool m_autoplay = false;
    Ref<Hero> m_hero;
    bool m_firstTouch = false;
    bool m_running = false;
    std::string m_decision;
};

// Makes a weapon fire bursts of four on its own, with no target logic.
class AutoFire : public Behaviour {
public:
    Ref<RangedWeapon> weapon;

protected:
    void OnEnable() override;

private:
    Routine Bursts();
};

// Adds the autopilot to the hero's object (the battle scene wires it as its `autoRunner`).
AutoRunner* AttachAutoRunner(Hero* hero);

} // namespace Grimward
