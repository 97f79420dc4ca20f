#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Scene-bound handlers: a forced stop of the battle's hero and its controls lock.
class HeoForceStop : public Behaviour {
public:
    void ForceStop();
    void LockControls();
    void UnlockControls();
};

} // namespace Grimward
