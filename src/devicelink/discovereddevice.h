#pragma once

#include <QString>

// Fields 2 to 4 of a device's first answer. Their meaning is the device's; the
// program only shows them.
struct DiscoveredDevice {
    QString first;
    QString second;
    QString third;

    bool operator==(const DiscoveredDevice&) const = default;
};
