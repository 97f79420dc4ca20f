/*
 * Checks that an event stops calling a handler once its owner or subscription is gone, and that it
 * does not keep the owner alive. Three kinds of lifetime are covered: components destroyed by the
 * engine, objects held by shared_ptr, and EventSubscription handles. The tests invoke the event
 * before and after the end of that lifetime and compare a running total, so a handler that runs
 * once too often, or not at all, shows up in the sum.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

// Counts through a pointer to the test's own variable, so the total can still be read after the
// component is freed.
struct Counter : Behaviour {
    int* calls = nullptr;
    void Hit(int amount) { *calls += amount; }
};

struct IListener {
    virtual ~IListener() = default;
    virtual void Hit(int amount) = 0;
};

// IListener does not derive from Behaviour, so an event given only the interface pointer has to
// find out that a component stands behind it.
struct Implementer : Behaviour, IListener {
    int* calls = nullptr;
    void Hit(int amount) override { *calls += amount; }
};

struct Plain {
    int calls = 0;
    void Hit(int amount) { calls += amount; }
};

using EventOwnerTest = EngineTest;

// A handler whose owner died must never run: before, this was a call through a freed pointer.
TEST_F(EventOwnerTest, HandlersOfAFreedOwnerNeverRun) {
    struct Case {
        const char* label;
        bool immediate;
        bool throughInterface;
    };
    const Case cases[] = {
        {"DestroyImmediate", true, false},
        {"Destroy at the frame's end", false, false},
        {"owner added as an interface", true, true},
    };
    for (const auto& c : cases) {
        int calls = 0;
        Event<int> onHit;
        GameObject* go = GameObject::Create("listener");
        Behaviour* owner = nullptr;
        if (c.throughInterface) {
            auto* impl = go->AddComponent<Implementer>();
            impl->calls = &calls;
            onHit.Add(static_cast<IListener*>(impl), &IListener::Hit);
            owner = impl;
        } else {
            auto* counter = go->AddComponent<Counter>();
            counter->calls = &calls;
            onHit.Add(counter, &Counter::Hit);
            owner = counter;
        }
        onHit.Invoke(1);
        EXPECT_EQ(calls, 1) << c.label;
        if (c.immediate) {
            Object::DestroyImmediate(go);
        } else {
            // Destroys only the component and leaves its game object alive, unlike the immediate
            // cases, which take the whole object.
            Object::Destroy(owner);
            StepFrames(1);
        }
        onHit.Invoke(1);
        EXPECT_EQ(calls, 1) << c.label;
        // A dead handler must leave the count too, not just be skipped.
        EXPECT_EQ(onHit.Count(), 0u) << c.label;
    }
}

TEST_F(EventOwnerTest, SharedOwnersAreHeldWeakly) {
    Event<int> onHit;
    auto plain = std::make_shared<Plain>();
    std::weak_ptr<Plain> watch = plain;
    onHit.Add(plain, &Plain::Hit);
    onHit.Invoke(2);
    EXPECT_EQ(plain->calls, 2);
    EXPECT_TRUE(onHit.Remove(plain.get(), &Plain::Hit));
    // Added again so that the event holds a handler at the moment the last shared owner goes.
    onHit.Add(plain, &Plain::Hit);
    plain.reset();
    EXPECT_TRUE(watch.expired()) << "the event must not keep its owner alive";
    onHit.Invoke(2); // no call, no crash
}

TEST_F(EventOwnerTest, SubscriptionsRemoveTheirHandlerWhenTheyGo) {
    int calls = 0;
    Event<int> onHit;
    {
        EventSubscription scoped = onHit.Subscribe([&](int n) { calls += n; });
        EXPECT_TRUE(scoped);
        onHit.Invoke(1);
    }
    onHit.Invoke(1);
    EXPECT_EQ(calls, 1);

    // Follows the event when it moves, and resets harmlessly once the event is gone.
    auto held = std::make_unique<Event<int>>();
    EventSubscription sub = held->Subscribe([&](int n) { calls += n; });
    // The factor of 10 tells the two handlers apart. The total is 1 so far; after the move and
    // sub.Reset() only this one is left, so Invoke(1) gives 11. If sub had stayed as well it would
    // be 12.
    EventSubscription other = held->Subscribe([&](int n) { calls += 10 * n; });
    Event<int> moved = std::move(*held);
    // Destroys the moved-from event, which must not take the handlers with it. sub then has to
    // reach the event at its new place.
    held.reset();
    sub.Reset();
    moved.Invoke(1);
    EXPECT_EQ(calls, 11);
    {
        Event<int> doomed = std::move(moved);
        EventSubscription late = std::move(other);
        (void)late;
    } // the event goes first, then the subscription: nothing to remove
    EXPECT_FALSE(other);

    // A subscription held by a component ends with it.
    GameObject* go = GameObject::Create("ui");
    auto* counter = go->AddComponent<Counter>();
    counter->calls = &calls;
    EventSubscription owned = onHit.Subscribe(counter, &Counter::Hit);
    onHit.Invoke(100);
    EXPECT_EQ(calls, 111);
    // Assigning an empty subscription drops the held one, and with it the handler, although the
    // counter itself is still alive. The total stays at 11 + 100 = 111.
    owned = {};
    onHit.Invoke(100);
    EXPECT_EQ(calls, 111);
    EXPECT_EQ(onHit.Count(), 0u);
}

} // namespace
} // namespace engine
