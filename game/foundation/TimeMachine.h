#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Developer override of the global time scale.
class TimeMachine : public Behaviour {
public:
    bool OverrideEverything = false;
    float timeScale = 1.0f;

    // What editing the values in the editor does: a scale near 1 snaps to exactly 1.
    void OnValidate();

protected:
    void Update() override;
};

} // namespace Grimward
