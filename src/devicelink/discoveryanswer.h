#pragma once

#include "devicelink/discovereddevice.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One answer to the discovery request, split into its fields.
struct DiscoveryAnswer {
    QString address; // empty when field 1 is not the dotted address of one device
    DiscoveredDevice device;
};

// Latin-1, split at every comma; fewer than four fields gives nothing.
std::optional<DiscoveryAnswer> parseDiscoveryAnswer(const QByteArray& payload);

// Strict dotted quad: four decimal numbers 0..255 without leading zeros, so
// that no other spelling of an address (octal, hex, a host name) gets through.
bool isDottedIpv4(const QString& text);

// A dotted IPv4 address that can name one device: not 0.0.0.0 or a loopback
// address (which would reach this host), the broadcast address or a multicast
// or reserved one.
bool isDeviceAddress(const QString& text);
