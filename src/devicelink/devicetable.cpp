#include "devicetable.h"

// Keeps the address list and the hash in step: insertion appends to both, and clear empties both.
bool DeviceTable::insertIfAbsent(const QString& address, const DiscoveredDevice& device)
{
    // Refusing a known address keeps each address once in the list.
    if (isFull() || m_devices.contains(address))
        return false;
    m_addresses.append(address);
    m_devices.insert(address, device);
    return true;
}

std::optional<DiscoveredDevice> DeviceTable::find(const QString& address) const
{
    const auto it = m_devices.constFind(address);
    if (it == m_devices.cend())
        return std::nullopt;
    return *it;
}

void DeviceTable::clear()
{
    m_addresses.clear();
    m_devices.clear();
}
