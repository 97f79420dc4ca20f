/*
 * Routes parameterless events by key through a scene component that is looked up on first use and
 * cached while it lives. Without one, subscribing and triggering log an error and do nothing more.
 */
#include "game/foundation/EventManager.h"

#include "engine/core/Debug.h"

namespace Grimward {

EventManager* EventManager::instance() {
    if (EventManager* bus = current()) return bus;
    EventManager* found = Object::FindObjectOfType<EventManager>();
    if (!found) {
        Debug::LogError(kMissingComponentError);
        return nullptr;
    }
    eventManager = found;
    return found;
}

EventToken EventManager::StartListening(ZVEvent key, std::function<void()> listener) {
    EventManager* bus = instance();
    if (!bus) return 0;
    return bus->eventDictionary[key].Add(std::move(listener));
}

void EventManager::StopListening(ZVEvent key, EventToken token) {
    // Uses the cached bus only, so unsubscribing after the bus is gone neither searches the scene
    // nor logs an error.
    EventManager* bus = current();
    if (!bus) return;
    auto it = bus->eventDictionary.find(key);
    if (it != bus->eventDictionary.end()) it->second.Remove(token);
}

void EventManager::TriggerEvent(ZVEvent key) {
    EventManager* bus = instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(key);
    if (it == bus->eventDictionary.end()) return;
    // Map nodes stay put when a listener joins another key meanwhile.
    it->second();
}

} // namespace Grimward
