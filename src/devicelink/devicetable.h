#pragma once

#include "devicelink/discovereddevice.h"
#include "devicelink/linkconfig.h"

#include <QHash>
#include <QStringList>

#include <optional>

// Devices by address text, in the order of their first answers. Entries are
// only ever appended, so a view that has shown the first n keeps them. Any
// host on the network can answer, so the table holds at most deviceTableCap.
class DeviceTable {
public:
    // A device already listed keeps its first entry; a full table takes no more.
    bool insertIfAbsent(const QString& address, const DiscoveredDevice& device);
    bool contains(const QString& address) const { return m_devices.contains(address); }
    std::optional<DiscoveredDevice> find(const QString& address) const;
    const QStringList& addresses() const { return m_addresses; }
    qsizetype size() const { return m_addresses.size(); }
    bool isEmpty() const { return m_addresses.isEmpty(); }
    bool isFull() const { return m_addresses.size() >= deviceTableCap; }
    void clear();

    bool operator==(const DeviceTable&) const = default;

private:
    QStringList m_addresses;
    QHash<QString, DiscoveredDevice> m_devices;
};
