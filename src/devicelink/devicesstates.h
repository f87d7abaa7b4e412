#pragma once

#include "devicelink/devicetable.h"

#include <memory>

// Base of the device link's states; views tell them apart by type.
struct DevicesState {
    virtual ~DevicesState() = default;
};

struct DevicesInitialState : DevicesState {};
struct ScanningState : DevicesState {};
struct ScanEndedState : DevicesState {};
struct DevicesFoundState : DevicesState {
    explicit DevicesFoundState(std::shared_ptr<const DeviceTable> t) : table(std::move(t)) {}
    std::shared_ptr<const DeviceTable> table; // never null
};
struct BundleFileChosenState : DevicesState {};
