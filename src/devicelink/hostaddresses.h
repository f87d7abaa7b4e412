#pragma once

#include <QHostAddress>
#include <QSet>
#include <QString>

// The broadcast address of the subnet of ip with the given prefix length, as
// dotted text; empty where the subnet has none (/31, /32) or ip is not IPv4.
QString subnetBroadcast(const QHostAddress& ip, int prefixLength);

// Addresses that name this host, never a device: the given local address, every
// IPv4 address of this host's interfaces and the broadcast address of each of
// their subnets.
QSet<QString> addressesOfThisHost(const QString& localIpAddress);
