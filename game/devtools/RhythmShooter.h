#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class Hero;

// Drives the hero on its own object: it always runs, and a finger anywhere on the screen fires, or
// strikes an enemy standing close enough.
class RhythmShooter : public Behaviour {
public:
    static constexpr float kMeleeDistance = 1.8f;

    Ref<Hero> hero;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
