#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Bound to the start room's trigger: the run begins and the hero's controls unlock.
class RunStartCollider : public Behaviour {
public:
    void StartRun();
};

} // namespace Grimward
