// Class-level events: RAII subscriptions and raising while listeners come and go.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Event;
using engine::Subscription;

// Exercises Event through listeners that record their calls. Subscribe returns a Subscription that
// keeps its listener registered until the handle is reset, destroyed or overtaken by the end of
// the event. Invoke runs the listeners in the order they joined, and they may change the list,
// raise again or throw while it runs.
TEST(Event, CallsListenersInOrderUntilTheirSubscriptionEnds) {
    Event<int> event;
    std::vector<std::string> log;
    Subscription a = event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    {
        Subscription b = event.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
        event.Invoke(1);
    }
    event.Invoke(2);
    a.Reset();
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, ListenersMayJoinAndLeaveDuringARaise) {
    Event<> event;
    std::vector<std::string> log;
    std::optional<Subscription> late;
    std::optional<Subscription> victim;
    Subscription first = event.Subscribe([&] {
        log.push_back("first");
        victim.reset();  // removed before its turn: must not run in this raise
        if (!late) late = event.Subscribe([&] { log.push_back("late"); });
    });
    victim = event.Subscribe([&] { log.push_back("victim"); });
    // Declared before it is assigned, so that the listener can capture the variable that will hold
    // its own handle.
    Subscription self;
    self = event.Subscribe([&] {
        log.push_back("self");
        self.Reset();  // leaving from inside its own call
    });
    // The first raise logs first and self, as late joined too late for it; the second logs first
    // and late.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "first", "late"}));
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription keep;
    {
        Event<int> event;
        keep = event.Subscribe([](int) {});
        EXPECT_TRUE(keep.Active());
    }
    EXPECT_FALSE(keep.Active());
    keep.Reset();
}

TEST(Event, NestedRaiseSeesTheSameListeners) {
    Event<int> event;
    std::vector<int> seen;
    Subscription s = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        // The depth limit ends the recursion: 1 raises 2, 2 raises 3, and 3 raises nothing.
        if (depth < 3) event.Invoke(depth + 1);
    });
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(Event, AThrowingListenerLeavesTheEventUsable) {
    Event<> event;
    int calls = 0;
    Subscription thrower = event.Subscribe([] { throw std::runtime_error("listener failed"); });
    // The exception leaves through Invoke, so anything tracked for a running raise has to be
    // undone on that path for the later calls to work.
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    thrower.Reset();
    Subscription counter = event.Subscribe([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 1u) << "the removed listener was compacted away";
}
