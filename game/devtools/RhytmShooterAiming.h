#pragma once
#include "game/Prelude.h"

#include "game/devtools/RhythmButton.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class Enemy;
class Hero;

// Keeps one beat button over whatever live enemy the hero on this object targets; a new enemy gets
// a new button, the same one targeted again does not.
class RhytmShooterAiming : public Behaviour {
public:
    static constexpr float kBeat = 0.5f;

    Ref<RhythmButton> rhythmButton;
    RhythmButtonFactory rhythmButtonFactory; // copies the template, kept by the builder with it
    Ref<Hero> hero;
    Ref<Enemy> currentEnemy;
    Ref<RhythmButton> m_currentButton;

    // 0 with no button, else the button's own accuracy (which may press it).
    float GetAimingAccuracy();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
