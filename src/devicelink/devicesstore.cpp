#include "devicesstore.h"

// Turns each devices event into a new state, starting from the initial state; dispatch picks the
// handle overload by the variant's alternative.
DevicesStore::DevicesStore(QObject* parent) : Store(std::make_shared<const DevicesInitialState>(), parent) {}

void DevicesStore::handle(const ScanStartedEvent&)
{
    emitNew<ScanningState>();
}

void DevicesStore::handle(const ScanEndedEvent&)
{
    emitNew<ScanEndedState>();
}

void DevicesStore::handle(const DeviceAnsweredEvent& event)
{
    // A null table becomes an empty one, so the found state's table is never null.
    emitNew<DevicesFoundState>(event.table ? event.table : std::make_shared<const DeviceTable>());
}

void DevicesStore::handle(const BundleFileChosenEvent&)
{
    emitNew<BundleFileChosenState>();
}

void DevicesStore::dispatch(DevicesEvent& event)
{
    std::visit([this](auto& e) { handle(e); }, event);
}
