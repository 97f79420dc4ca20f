#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/ZVEvent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>

namespace Grimward {

class Level;
class Weapon;

// The event bus: parameterless events keyed by ZVEvent on the scene component, plus typed static events.
class EventManager : public Behaviour {
public:
    using LevelCompletedEvent = Event<std::shared_ptr<Level>>;
    using ActCompletedEvent = Event<int>;
    using CurrencyEvent = Event<ItemType, int>;
    using WeaponEvent = Event<std::shared_ptr<Weapon>>;

    // Logged when a scene component that finds itself on first use is missing.
    static constexpr const char* kMissingComponentError =
        "There needs to be one active EventManager script on a GameObject in your scene.";

    std::map<ZVEvent, Event<>> eventDictionary;

    static inline Ref<EventManager> eventManager;

    static inline LevelCompletedEvent onLevelCompleted;
    static inline ActCompletedEvent onActCompleted;
    static inline ActCompletedEvent onGameProgressUpdated;
    static inline CurrencyEvent onCurrencyAdded;
    static inline CurrencyEvent onCurrencyRemoved;
    static inline CurrencyEvent onIdleCollected;
    static inline WeaponEvent onWeaponAcquired;
    static inline WeaponEvent onWeaponMerged;
    static inline WeaponEvent onWeaponUpgraded;
    static inline WeaponEvent onWeaponRemoved;

    // Finds the bus in the loaded scenes on first use; logs and returns null when there is none.
    static EventManager* instance();

    // Returns a token for StopListening; 0 when no bus was found.
    static EventToken StartListening(ZVEvent key, std::function<void()> listener);
    template <class T, class Method>
    static EventToken StartListening(ZVEvent key, T* owner, Method T::*method);

    static void StopListening(ZVEvent key, EventToken token);
    template <class T, class Method> static void StopListening(ZVEvent key, T* owner, Method T::*method);

    static void TriggerEvent(ZVEvent key);

    static void TriggerEventLevelCompleted(const std::shared_ptr<Level>& level) { onLevelCompleted(level); }
    static void TriggerEventActCompleted(int actIndex) { onActCompleted(actIndex); }
    static void TriggerEventGameProgressUpdated(int progress) { onGameProgressUpdated(progress); }
    static void TriggerEventCurrencyAdded(ItemType type, int amount) { onCurrencyAdded(type, amount); }
    static void TriggerEventCurrencyRemoved(ItemType type, int amount) { onCurrencyRemoved(type, amount); }
    static void TriggerEventIdleCollected(ItemType type, int amount) { onIdleCollected(type, amount); }
    static void TriggerEventWeaponAcquired(const std::shared_ptr<Weapon>& w) { onWeaponAcquired(w); }
    static void TriggerEventWeaponMerged(const std::shared_ptr<Weapon>& w) { onWeaponMerged(w); }
    static void TriggerEventWeaponUpgraded(const std::shared_ptr<Weapon>& w) { onWeaponUpgraded(w); }
    static void TriggerEventWeaponRemoved(const std::shared_ptr<Weapon>& w) { onWeaponRemoved(w); }

private:
    // The bus when one was found and still lives; never searches.
    static EventManager* current() { return eventManager.get(); }
};

template <class T, class Method>
EventToken EventManager::StartListening(ZVEvent key, T* owner, Method T::*method) {
    EventManager* bus = instance();
    if (!bus) return 0;
    return bus->eventDictionary[key].Add(owner, method);
}

template <class T, class Method> void EventManager::StopListening(ZVEvent key, T* owner, Method T::*method) {
    EventManager* bus = current();
    if (!bus) return;
    auto it = bus->eventDictionary.find(key);
    if (it != bus->eventDictionary.end()) it->second.Remove(owner, method);
}

} // namespace Grimward
