/*
 * Joins the event table with the scheduler's dates and keeps the progress of events now running.
 * The constructor loads the events and then sets their windows, and this has to be done before
 * saving or loading, since both ask which events are active.
 */
#include "game/missions/activities/CombatEventsManager.h"

#include "engine/core/Debug.h"
#include "game/missions/activities/CombatEventsCreator.h"

namespace Grimward {

CombatEventsManager::CombatEventsManager(const Scheduler& scheduler)
    : events(CombatEventsCreator::LoadEvents()) {
    // An entry for an unknown event is logged and skipped. If the scheduler names an event twice,
    // the later entry's window replaces the earlier one.
    for (const auto& entry : scheduler) InitEvent(entry.eventID, entry.startDate);
}

void CombatEventsManager::InitEvent(SEID eventID, DateTime startDate) {
    if (auto event = GetEvent(eventID)) event->InitStartDate(startDate);
}

// Null when the id isn't in the table, so callers must test the result.
std::shared_ptr<CombatEvent> CombatEventsManager::GetEvent(SEID eventID) const {
    for (const auto& event : events)
        if (event->eventID == eventID) return event;
    Debug::LogError("cant find event " + ToString(eventID));
    return nullptr;
}

std::vector<std::shared_ptr<CombatEvent>> CombatEventsManager::GetActiveEvents() const {
    std::vector<std::shared_ptr<CombatEvent>> active;
    for (const auto& event : events)
        if (event->active()) active.push_back(event);
    return active;
}

std::vector<std::shared_ptr<CombatEvent>> CombatEventsManager::GetUpcomingEvents(int days) const {
    std::vector<std::shared_ptr<CombatEvent>> upcoming;
    for (const auto& event : events)
        if (!event->active() && event->timeToStart() < TimeSpan::FromDays(days)) upcoming.push_back(event);
    return upcoming;
}

JSONNode CombatEventsManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    // Only running events are written, so progress in an event that has ended drops out at the
    // next save.
    for (const auto& event : events)
        if (event->active()) node[ToString(event->eventID)] = event->GetObjectJSON();
    return node;
}

void CombatEventsManager::LoadObjectFromJSON(const JSONNode& node) {
    for (const auto& event : events) {
        const std::string key = ToString(event->eventID);
        // The window is tested again at load: an event that closed after the save was written gets
        // nothing back and keeps its fresh tiers.
        if (event->active() && node.HasKey(key)) event->LoadObjectFromJSON(node[key]);
    }
}

} // namespace Grimward
