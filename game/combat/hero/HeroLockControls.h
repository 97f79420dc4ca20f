#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Scene-bound handlers for the battle hero's controls lock alone.
class HeroLockControls : public Behaviour {
public:
    void LockControls();
    void UnlockControls();
};

} // namespace Grimward
