/*
 * Collects the addresses that point at this host rather than at a device: the given local address
 * and each interface's IPv4 address, its reported broadcast and the broadcast computed from its
 * prefix.
 */
#include "hostaddresses.h"

#include <QNetworkInterface>

QString subnetBroadcast(const QHostAddress& ip, int prefixLength)
{
    bool isV4 = false;
    const quint32 v4 = ip.toIPv4Address(&isV4);
    // A non-IPv4 address or a /31 or /32 prefix gives an empty string.
    if (!isV4 || prefixLength < 0 || prefixLength > 30)
        return {};
    const quint32 hostBits = prefixLength == 0 ? 0xffffffffu : (1u << (32 - prefixLength)) - 1;
    return QHostAddress(v4 | hostBits).toString();
}

QSet<QString> addressesOfThisHost(const QString& localIpAddress)
{
    QSet<QString> own{localIpAddress};
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            own.insert(entry.ip().toString());
            if (!entry.broadcast().isNull())
                own.insert(entry.broadcast().toString());
            const QString broadcast = subnetBroadcast(entry.ip(), entry.prefixLength());
            if (!broadcast.isEmpty())
                own.insert(broadcast);
        }
    }
    return own;
}
