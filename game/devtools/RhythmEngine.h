#pragma once
#include "game/Prelude.h"

#include "game/devtools/RhythmButton.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Scene;
}

namespace Grimward {

class Enemies;
class Enemy;
class RhythmAimButton;
class RhythmAimSinButton;
class RhythmHoldButton;
class RhythmTapButton;

// Puts one beat button over the nearest visible enemy, one enemy at a time and never twice the
// same enemy, and forwards touches that land on no interface element to the newest button.
class RhythmEngine : public Behaviour {
public:
    static constexpr float kSearchDistance = 20;
    static constexpr float kBeat = 0.5f;     // seconds a beat for the tap and aim kinds
    static constexpr float kHoldStep = 0.1f; // seconds a hold step

    // The templates; the tap template's parent holds every button made.
    Ref<RhythmTapButton> rhythmButtonProto;
    Ref<RhythmHoldButton> rhythmHoldButtonProto;
    Ref<RhythmAimButton> rhythmAimButtonProto;
    Ref<RhythmAimSinButton> rhythmAimSinButtonProto;
    // What copies each template (kept by the builder with the template).
    RhythmButtonFactory rhythmButtonFactory;
    RhythmButtonFactory rhythmHoldButtonFactory;
    RhythmButtonFactory rhythmAimButtonFactory;
    RhythmButtonFactory rhythmAimSinButtonFactory;
    Ref<Enemies> enemies;
    int aimType = 0; // 0 tap, 1 hold, 2 aim, anything else the swinging aim
    std::vector<Ref<Enemy>> m_markedEnemies;
    Ref<RhythmButton> m_currentButton;
    Ref<Enemy> currentEnemy;

    // Bound to the scene's controls; only buttons made afterwards change kind.
    void SetAimType(int id) { aimType = id; }

protected:
    void Start() override;
    void Update() override;

private:
    void ForwardTouch();
    bool Marked(const Enemy* enemy) const;
    RhythmButton* MakeButton();
};

// The prototype: the battle's hero runs a corridor of enemies with a beat button over the nearest.
void BuildRhythmScene(Scene& scene);

} // namespace Grimward
