#pragma once

#include "devicelink/devicesevents.h"
#include "devicelink/devicesstates.h"
#include "store/store.h"

// The store of device discovery, one for the whole run.
class DevicesStore : public Store<DevicesEvent, DevicesState> {
public:
    explicit DevicesStore(QObject* parent = nullptr);

    void handle(const ScanStartedEvent&);
    void handle(const ScanEndedEvent&);
    void handle(const DeviceAnsweredEvent& event);
    void handle(const BundleFileChosenEvent&);

protected:
    void dispatch(DevicesEvent& event) override;
};
