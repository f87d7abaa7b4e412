#pragma once

#include "devicelink/linkconfig.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <optional>

class QNetworkDatagram;

// 16 bytes from the system's random source.
QByteArray makeProbeToken();

// The sender of the probe's own echo: exactly the token, from an IPv4 address.
std::optional<QHostAddress> matchProbeEcho(const QByteArray& token, const QNetworkDatagram& datagram);

// Finds this host's address on the network: the host hears its own broadcast,
// and the echo's sender is the address it was sent from. Gives up when the
// socket stays quiet for the idle time.
class AddressProbe : public QObject {
    Q_OBJECT
public:
    explicit AddressProbe(const LinkConfig& config, QObject* parent = nullptr);

    void start(); // once; ends with exactly one of the signals
    const QByteArray& token() const { return m_token; }
    quint16 localPort() const { return m_socket.localPort(); }

signals:
    void found(const QHostAddress& address);
    void failed(const QString& error);

private:
    void onReadyRead();
    void finish();

    LinkConfig m_config;
    QUdpSocket m_socket;
    QTimer m_idle;
    QByteArray m_token;
    bool m_done = false;
};
