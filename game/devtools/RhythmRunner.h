#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Grimward {

class Hero;

// Drives the hero on its own object: run while a finger is down, otherwise stop and fight what is
// in range. Autoplay closes in by itself; boss-fight mode stands and fires with the special weapon.
class RhythmRunner : public Behaviour {
public:
    static constexpr float kAutoFireBand = 3; // units either side of the weapon's range
    static constexpr float kSpecialWeaponDelay = 0.42f;
    static constexpr int kSpecialSlot = 2;
    static constexpr const char* kBossFightBanner = "BOSS FIGHT";
    static constexpr const char* kBossFightParameter = "BossFight";

    Ref<Text> noTarget;
    bool enableManualControls = true;
    bool autoplay = false;
    bool suspendAutoplay = false;
    Ref<Hero> m_hero;
    bool m_bossFightMode = false;
    bool m_firstTouch = false;
    bool m_running = false;

    float targetDistance() const;
    float weaponRange() const;

    void BossFightMode();
    void SetAutoplay(bool state) { autoplay = state; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool Touching() const;
    void Label(const char* text);
    Routine SwitchToSpecial();
};

} // namespace Grimward
