#pragma once

#include <QHostAddress>

#include <chrono>

// Every wait of the device link. The program uses these values; tests shrink
// them so that a whole scan takes a fraction of a second.
struct LinkDelays {
    std::chrono::milliseconds probeIdle{500};
    std::chrono::milliseconds discoveryTick{100};
    std::chrono::milliseconds connectTimeout{3000};
};

// Every address and port of the device link. The program uses these values;
// tests outside a network namespace point them at 127.0.0.1 (port 0 = any).
struct LinkEndpoints {
    QHostAddress probeTarget{QHostAddress::Broadcast};
    quint16 probePort = 0; // 0: the probe socket's own port, so the host hears its echo
    QHostAddress multicastGroup{QStringLiteral("239.1.2.3")};
    quint16 multicastPort = 54321;
    quint16 answerPort = 65008;
    quint16 textDataPort = 8084;
    quint16 byteDataPort = 8088;
};

struct LinkConfig {
    LinkDelays delays;
    LinkEndpoints endpoints;
};

// Requests per scan; with the 100 ms tick a scan lasts 10 seconds.
inline constexpr int discoveryRequestCount = 100;
inline constexpr int probeTokenSize = 16;
// Devices on one network are few, but any host can send answers: the table
// takes no more than this, whatever floods in.
inline constexpr int deviceTableCap = 256;
// Devices on one network are few; more text-data connections than this are
// refused, so that a flood cannot pile up sockets.
inline constexpr int textDataConnectionCap = 32;
// Longer pieces of device text are cut in the console log.
inline constexpr int logPieceLimit = 200;
// The upload reads and hands over the bundle in pieces of this size.
inline constexpr qint64 uploadChunkSize = 64 * 1024;
