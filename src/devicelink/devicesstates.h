#pragma once

#include "devicelink/devicetable.h"

// Base of the device link's states; views tell them apart by type.
struct DevicesState {
    virtual ~DevicesState() = default;
};

struct DevicesInitialState : DevicesState {};
struct ScanningState : DevicesState {};
struct ScanEndedState : DevicesState {};
struct DevicesFoundState : DevicesState {
    explicit DevicesFoundState(DeviceTable t) : table(std::move(t)) {}
    DeviceTable table;
};
struct BundleFileChosenState : DevicesState {};
