#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// A flicker: shown for five frames, each turned and scaled at random, then hidden.
class MuzzleFlash : public Behaviour {
public:
    static constexpr int kFrames = 5;

    void Fire();

private:
    Routine Flicker();
};

} // namespace Grimward
