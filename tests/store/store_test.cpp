/*
 * Checks Store's queue and subscriptions through a store whose handlers append pushed values and
 * emit a new State. Events given to add wait for the event loop or flush, and they run in order.
 * Each emit reaches every live subscriber. Subscribing delivers the current state at once.
 */
#include "store/store.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

struct Push {
    int value;
};
struct Repeat {};
using Event = std::variant<Push, Repeat>;
struct State {
    std::vector<int> values;
};

class CountingStore : public Store<Event, State> {
public:
    CountingStore() : Store(std::make_shared<const State>()) {}
    std::vector<int> values;
    void handle(const Push& e)
    {
        values.push_back(e.value);
        emitNew<State>(State{values});
    }
    void handle(const Repeat&) { emitNew<State>(State{values}); }

protected:
    void dispatch(Event& event) override
    {
        std::visit([this](auto& e) { handle(e); }, event);
    }
};

TEST(Store, AddOnlyQueuesAndHandlersRunInOrderOnTheLoop)
{
    CountingStore store;
    store.add(Push{1});
    store.add(Push{2});
    store.add(Push{3});
    EXPECT_TRUE(store.values.empty());
    // add only queues, so the values stay empty until the loop runs the queued events.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(store.values, (std::vector<int>{1, 2, 3}));
}

TEST(Store, EveryEmitReachesEverySubscriberAndNewOnesGetTheLatest)
{
    CountingStore store;
    QObject a, b;
    std::vector<const State*> seenA, seenB;
    store.subscribe(&a, [&](const auto& s) { seenA.push_back(s.get()); });
    // Subscribing hands over the current state at once, before any event runs.
    EXPECT_EQ(seenA.size(), 1u);
    store.add(Push{5});
    store.add(Repeat{});
    store.flush();
    // Three states: the one given at subscribe, plus one each for Push and Repeat.
    ASSERT_EQ(seenA.size(), 3u);
    // Equal contents, distinct state objects: nothing is de-duplicated.
    EXPECT_NE(seenA[1], seenA[2]);
    store.subscribe(&b, [&](const auto& s) { seenB.push_back(s.get()); });
    ASSERT_EQ(seenB.size(), 1u);
    // A late subscriber gets the very object that was emitted last.
    EXPECT_EQ(seenB[0], seenA[2]);
}

TEST(Store, EventAddedByAHandlerRunsAfterItAndDeadSubscribersAreDropped)
{
    CountingStore store;
    int calls = 0;
    {
        QObject gone;
        store.subscribe(&gone, [&](const auto&) { ++calls; });
    }
    QObject ctx;
    store.subscribe(&ctx, [&](const auto& s) {
        // Only the state holding one value pushes 9, so the handler adds a single event and cannot
        // loop.
        if (s->values.size() == 1)
            store.add(Push{9});
    });
    store.add(Push{1});
    store.flush();
    EXPECT_EQ(store.values, (std::vector<int>{1, 9}));
    // The one call is the delivery at subscribe. Once its context object is gone, later emits skip
    // it.
    EXPECT_EQ(calls, 1);
}

} // namespace
