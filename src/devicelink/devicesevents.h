#pragma once

#include "devicelink/devicetable.h"

#include <memory>
#include <variant>

struct ScanStartedEvent {};
struct ScanEndedEvent {};
// Carries the discovery's one table, shared: it outlives a discovery that is
// gone, and a flood of answers does not copy it once per answer.
struct DeviceAnsweredEvent {
    std::shared_ptr<const DeviceTable> table;
};
struct BundleFileChosenEvent {};

using DevicesEvent =
    std::variant<ScanStartedEvent, ScanEndedEvent, DeviceAnsweredEvent, BundleFileChosenEvent>;
