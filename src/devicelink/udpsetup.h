#pragma once

#include <QHostAddress>

class QUdpSocket;

// Binds with address reuse and gives the socket's datagrams a time-to-live of 1
// (unicast, broadcast and multicast alike), so nothing leaves the local network.
bool bindLinkUdpSocket(QUdpSocket& socket, const QHostAddress& address, quint16 port);

// Sends multicast through the interface that holds the address, when there is one.
void useMulticastInterfaceOf(QUdpSocket& socket, const QHostAddress& address);
