/*
 * Checks how DevicesStore queues and emits states. A subscriber gets the current state as soon as
 * it subscribes. Added events emit nothing until flush, and flush then emits one fresh state per
 * event, in order, even when an event repeats.
 */
#include "devicelink/devicesstore.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TEST(DevicesStore, EveryEventEmitsItsOwnNewStateOnTheLoop)
{
    DevicesStore store;
    QObject context;
    std::vector<std::shared_ptr<const DevicesState>> seen;
    store.subscribe(&context, [&](const auto& s) { seen.push_back(s); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(dynamic_cast<const DevicesInitialState*>(seen[0].get()));

    auto table = std::make_shared<DeviceTable>();
    table->insertIfAbsent("10.0.0.2", {"a", "b", "c"});
    store.add(ScanStartedEvent{});
    store.add(DeviceAnsweredEvent{table});
    store.add(DeviceAnsweredEvent{table});
    store.add(BundleFileChosenEvent{});
    store.add(ScanEndedEvent{});
    store.add(ScanEndedEvent{});
    // Six events have been added, yet nothing has been emitted: states reach subscribers only
    // through flush.
    EXPECT_EQ(seen.size(), 1u);
    store.flush();

    ASSERT_EQ(seen.size(), 7u);
    const std::vector<const std::type_info*> kinds = {
        &typeid(DevicesInitialState), &typeid(ScanningState),         &typeid(DevicesFoundState),
        &typeid(DevicesFoundState),   &typeid(BundleFileChosenState), &typeid(ScanEndedState),
        &typeid(ScanEndedState)};
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(typeid(*seen[i]), *kinds[i]) << i;
    // Repeated events still give separate state objects, so a subscriber sees each one as a
    // change.
    EXPECT_NE(seen[2], seen[3]);
    EXPECT_NE(seen[5], seen[6]);
    const auto* found = dynamic_cast<const DevicesFoundState*>(seen[2].get());
    // The found state carries the same shared table that was passed in the event, not a copy.
    EXPECT_EQ(found->table, table);
}

} // namespace
