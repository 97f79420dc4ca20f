/*
 * Checks the rules of the Event type: handlers run in the order they were added, can be removed by
 * object and method or by token, and may change the event while it is running. Handlers append to
 * a shared list or count calls, so a single comparison shows both who ran and in what order. The
 * rules for changes made during a call matter most, because later edits to the invocation loop can
 * easily break them.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

namespace {

// Several listeners point to one log, so the order of calls across objects stays visible. The
// suffix tells which method ran. The log must outlive the listeners' use of it, as they do not own
// it.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
    void OnConst(int v) const { log->push_back(name + "-const:" + std::to_string(v)); }
};

// Adds nothing of its own; it lets a test pair a derived object with methods of its base class.
struct DerivedListener : Listener {};

} // namespace

// Adding the same object and method twice is not merged: a runs twice, in its first and third
// places.
TEST(Event, InvokesInOrderWithDuplicates) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
    EXPECT_EQ(e.Count(), 3u);
}

TEST(Event, RemoveByIdentityTakesLastMatchingOnly) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnOther);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);

    // Two entries match, the first and the fourth. Taking the last one keeps a:1 at the front;
    // taking the first would have given a-other:1, b:1, a:1.
    EXPECT_TRUE(e.Remove(&a, &Listener::OnValue));
    e(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a-other:1", "b:1"}));

    // Another object's handler or another method of the same object does not match.
    Listener c{&log, "c"};
    // A failed removal returns false and leaves the count at 3.
    EXPECT_FALSE(e.Remove(&c, &Listener::OnValue));
    EXPECT_FALSE(e.Remove(&a, &Listener::OnConst));
    EXPECT_EQ(e.Count(), 3u);
}

TEST(Event, ConstAndBaseClassMethods) {
    std::vector<std::string> log;
    DerivedListener d;
    d.log = &log;
    d.name = "d";
    Event<int> e;
    e.Add(&d, &Listener::OnConst);
    e.Add(&d, &Listener::OnValue);
    e(2);
    // Removal must recognise the derived object together with the base method, exactly as it was
    // added.
    EXPECT_TRUE(e.Remove(&d, &Listener::OnConst));
    EXPECT_TRUE(e.Remove(&d, &Listener::OnValue));
    EXPECT_EQ(e.Count(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"d-const:2", "d:2"}));
}

TEST(Event, TokensAndRemoveAll) {
    int calls = 0;
    Event<> e;
    auto t1 = e.Add([&] { calls += 1; });
    auto t2 = e.Add([&] { calls += 10; });
    EXPECT_NE(t1, t2);
    EXPECT_TRUE(e.Remove(t1));
    // A token is spent once its handler is removed, and 0 matches no handler.
    EXPECT_FALSE(e.Remove(t1));
    EXPECT_FALSE(e.Remove(engine::EventToken(0)));
    e.Invoke();
    EXPECT_EQ(calls, 10);
    e.RemoveAll();
    e.Invoke();
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(e.Count(), 0u);
    // An empty function is not stored, and 0 comes back in place of a token.
    EXPECT_EQ(e.Add(nullptr), 0u);
}

TEST(Event, MutationDuringInvocation) {
    std::vector<std::string> log;
    Event<int> e;
    // Both tokens are declared before the handlers that capture them by reference, because their
    // values exist only once Add has returned.
    engine::EventToken second = 0;
    engine::EventToken self = 0;
    // First handler removes the second one and adds a new one: the removed one is skipped, the new
    // one runs only from the next invocation on.
    e.Add([&](int v) {
        log.push_back("first:" + std::to_string(v));
        // Restricts the change to the first call; otherwise the second call would add one more
        // handler and alter the final count.
        if (v == 1) {
            e.Remove(second);
            e.Add([&](int w) { log.push_back("added:" + std::to_string(w)); });
        }
    });
    second = e.Add([&](int v) { log.push_back("second:" + std::to_string(v)); });
    self = e.Add([&](int v) {
        log.push_back("self:" + std::to_string(v));
        e.Remove(self); // removing the running handler is safe
    });
    e(1);
    e(2);
    // Call 1 runs first and self, which then removes itself; call 2 runs first and added. Those
    // two are the handlers left.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "self:1", "first:2", "added:2"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, RemoveAllAndReentrancyDuringInvocation) {
    int calls = 0;
    Event<int> e;
    e.Add([&](int depth) {
        ++calls;
        // The depth check ends the recursion, because the nested call passes 1. It also keeps the
        // second handler from clearing the event inside that nested call.
        if (depth == 0) e(1); // nested invocation sees the same handlers
    });
    e.Add([&](int depth) {
        ++calls;
        if (depth == 0) e.RemoveAll();
    });
    e.Add([&](int) { ++calls; });
    e(0);
    // outer: h1 (nested: h1, h2, h3), h2 (removes all), h3 skipped
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, CopyIsIndependent) {
    int calls = 0;
    Event<> a;
    auto token = a.Add([&] { ++calls; });
    // The copy takes the handler along with its token, so removing it from a leaves b able to run
    // it and later remove it by the same token.
    Event<> b = a;
    a.Remove(token);
    b();
    a();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(b.Remove(token));
}

// Handlers get the caller's string itself, so the second one appends to what the first one left.
TEST(Event, PassesReferenceArguments) {
    Event<std::string&> e;
    e.Add([](std::string& s) { s += "x"; });
    e.Add([](std::string& s) { s += "y"; });
    std::string s;
    e(s);
    EXPECT_EQ(s, "xy");
}
