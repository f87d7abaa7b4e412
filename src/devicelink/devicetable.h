#pragma once

#include "devicelink/discovereddevice.h"

#include <QHash>
#include <QStringList>

#include <optional>

// Devices by address text, in the order of their first answers.
class DeviceTable {
public:
    // A device already listed keeps its first entry.
    bool insertIfAbsent(const QString& address, const DiscoveredDevice& device);
    std::optional<DiscoveredDevice> find(const QString& address) const;
    const QStringList& addresses() const { return m_addresses; }
    qsizetype size() const { return m_addresses.size(); }
    bool isEmpty() const { return m_addresses.isEmpty(); }
    void clear();

    bool operator==(const DeviceTable&) const = default;

private:
    QStringList m_addresses;
    QHash<QString, DiscoveredDevice> m_devices;
};
