#pragma once

#include "devicelink/devicetable.h"

#include <variant>

struct ScanStartedEvent {};
struct ScanEndedEvent {};
// Carries the discovery's table as it was when the answer came, so that a
// queued event never points at a discovery that is gone.
struct DeviceAnsweredEvent {
    DeviceTable table;
};
struct BundleFileChosenEvent {};

using DevicesEvent =
    std::variant<ScanStartedEvent, ScanEndedEvent, DeviceAnsweredEvent, BundleFileChosenEvent>;
