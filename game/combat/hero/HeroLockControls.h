#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Scene-bound handlers for the battle hero's controls lock alone.
class HeroLockControls : public Behaviour {
public:
    void LockControls();
    void UnlockControls();
};

} // namespace Grimward
