/*
 * Exercises the static event calls against the bus object that the scene fixture provides, and the
 * typed events that carry arguments. Listeners are registered under a key, by a token or by an
 * owner and method, and run when that key is raised. Typed events are static objects with Add and
 * Remove of their own and take no key. Handlers here capture locals by reference, so one left on a
 * static event would outlive what it refers to.
 */
#include "SceneFixture.h"

#include "engine/core/Debug.h"

using namespace Grimward;

class EventManagerTest : public SceneFixture {
protected:
    struct Listener {
        int calls = 0;
        void OnEvent() { ++calls; }
    };
};

TEST_F(EventManagerTest, GameStartedAndCampaignStartedAreOneKey) {
    int started = 0, campaign = 0;
    EventManager::StartListening(ZVEvent::GameStarted, [&] { ++started; });
    EventManager::StartListening(ZVEvent::CampaignStarted, [&] { ++campaign; });
    // Both names reach the same listeners, so two raises bring each counter to 2.
    EventManager::TriggerEvent(ZVEvent::CampaignStarted);
    EventManager::TriggerEvent(ZVEvent::GameStarted);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(campaign, 2);
}

TEST_F(EventManagerTest, UnheardKeysMakeNoEntry) {
    EventManager::TriggerEvent(ZVEvent::MapClosed);
    // Raising a key must not insert an entry as a side effect of the lookup; registering does.
    EXPECT_TRUE(bus->eventDictionary.empty());
    EventManager::StartListening(ZVEvent::EnemyKilled, [] {});
    EXPECT_EQ(bus->eventDictionary.size(), 1u);
}

TEST_F(EventManagerTest, ListenersByOwnerAddTwiceAndLeaveOnce) {
    Listener listener;
    EventManager::StartListening(ZVEvent::WeaponUpgraded, &listener, &Listener::OnEvent);
    // An equal owner and method pair is kept as a second entry, so one raise calls it twice.
    EventManager::StartListening(ZVEvent::WeaponUpgraded, &listener, &Listener::OnEvent);
    EventManager::TriggerEvent(ZVEvent::WeaponUpgraded);
    EXPECT_EQ(listener.calls, 2);
    // Takes out one of the two equal entries: the count goes from 2 to 3, not 4.
    EventManager::StopListening(ZVEvent::WeaponUpgraded, &listener, &Listener::OnEvent);
    EventManager::TriggerEvent(ZVEvent::WeaponUpgraded);
    EXPECT_EQ(listener.calls, 3);
    EventToken token = EventManager::StartListening(ZVEvent::WeaponUpgraded, [&] { listener.calls += 10; });
    EventManager::StopListening(ZVEvent::WeaponUpgraded, token);
    EventManager::TriggerEvent(ZVEvent::WeaponUpgraded);
    // The removed lambda would have made this 14.
    EXPECT_EQ(listener.calls, 4);
}

TEST_F(EventManagerTest, ListenerMayJoinAnotherKeyWhileRaised) {
    int late = 0;
    // The inner registration adds a key while the bus is still raising CombatEnded, so dispatch
    // has to tolerate the dictionary growing under it.
    EventManager::StartListening(ZVEvent::CombatEnded,
                                 [&] { EventManager::StartListening(ZVEvent::MapOpened, [&] { ++late; }); });
    EventManager::TriggerEvent(ZVEvent::CombatEnded);
    EventManager::TriggerEvent(ZVEvent::MapOpened);
    EXPECT_EQ(late, 1);
}

TEST_F(EventManagerTest, NoBusLogsOnUseButStopListeningStaysQuiet) {
    Listener listener;
    EventManager::StartListening(ZVEvent::EnemyKilled, &listener, &Listener::OnEvent);
    Object::DestroyImmediate(bus);
    // Capturing starts after the bus is destroyed, so the count covers only the calls below.
    LogCapture log;
    EventManager::StopListening(ZVEvent::EnemyKilled, &listener, &Listener::OnEvent);
    EXPECT_EQ(log.Count(), 0u);
    EventManager::TriggerEvent(ZVEvent::EnemyKilled);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(log.Contains(EventManager::kMissingComponentError));
    // Token 0 means that nothing was registered.
    EXPECT_EQ(EventManager::StartListening(ZVEvent::EnemyKilled, [] {}), 0u);
}

TEST_F(EventManagerTest, TypedEventsCarryTheirArguments) {
    std::vector<int> progress;
    auto token = EventManager::onActCompleted.Add([&](int act) { progress.push_back(act); });
    EventManager::TriggerEventActCompleted(3);
    EventManager::onActCompleted.Remove(token);
    EventManager::TriggerEventActCompleted(4);
    EXPECT_EQ(progress, std::vector<int>{3});

    std::vector<std::pair<ItemType, int>> idle;
    token = EventManager::onIdleCollected.Add([&](ItemType t, int a) { idle.emplace_back(t, a); });
    EventManager::TriggerEventIdleCollected(ItemType::credits, 120);
    EventManager::onIdleCollected.Remove(token);
    EXPECT_EQ(idle, (std::vector<std::pair<ItemType, int>>{{ItemType::credits, 120}}));
}
