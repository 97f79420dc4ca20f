#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"
#include "game/missions/activities/CombatEvent.h"
#include "game/missions/activities/Scheduler.h"

#include <memory>
#include <vector>

namespace Grimward {

// The combat events with their windows; reached as GameState::CombatEvents.
class CombatEventsManager {
public:
    explicit CombatEventsManager(const Scheduler& scheduler);

    std::vector<std::shared_ptr<CombatEvent>> events;

    void InitEvent(SEID eventID, DateTime startDate);
    std::shared_ptr<CombatEvent> GetEvent(SEID eventID) const;
    std::vector<std::shared_ptr<CombatEvent>> GetActiveEvents() const;
    std::vector<std::shared_ptr<CombatEvent>> GetUpcomingEvents(int days) const;

    // One key per event active when written: {"InTheDark": {"completedTiers": [...]}, ...}
    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);
};

} // namespace Grimward
