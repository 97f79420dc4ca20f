#pragma once
#include "game/Prelude.h"

#include "game/missions/activities/CombatEvent.h"

#include <memory>
#include <vector>

namespace Grimward {

// The event table, written in code.
class CombatEventsCreator {
public:
    static std::vector<std::shared_ptr<CombatEvent>> LoadEvents();
};

} // namespace Grimward
