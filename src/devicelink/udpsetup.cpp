/*
 * Prepares the link's UDP sockets: a shared bind with a time-to-live of 1, and choosing the
 * multicast interface from a local address.
 */
#include "udpsetup.h"

#include <QNetworkInterface>
#include <QUdpSocket>
#include <QVariant>

#include <netinet/in.h>
#include <sys/socket.h>

bool bindLinkUdpSocket(QUdpSocket& socket, const QHostAddress& address, quint16 port)
{
    // On a failed bind no option is set; the time-to-live options act on the descriptor that the
    // bind creates.
    if (!socket.bind(address, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        return false;
    // Qt has no option for the unicast time-to-live.
    const int ttl = 1;
    ::setsockopt(static_cast<int>(socket.socketDescriptor()), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    socket.setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(1));
    return true;
}

void useMulticastInterfaceOf(QUdpSocket& socket, const QHostAddress& address)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            // ConvertV4MappedToIPv4 lets an IPv4-mapped IPv6 form match its plain IPv4 address.
            // The first interface holding the address is used; when none holds it, the socket's
            // interface stays as it was.
            if (entry.ip().isEqual(address, QHostAddress::ConvertV4MappedToIPv4)) {
                socket.setMulticastInterface(iface);
                return;
            }
        }
    }
}
