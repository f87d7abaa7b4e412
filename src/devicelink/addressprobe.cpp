/*
 * Finds a device's IPv4 address by sending a random token as a UDP datagram and waiting for it to
 * come back. start binds a socket, sends the token to the configured target and arms an idle
 * timer; onReadyRead checks incoming datagrams with matchProbeEcho and emits found with the
 * sender; the timer emits failed if nothing matches in time. finish marks the probe done, stops
 * the timer and closes the socket, and runs before each signal.
 */
#include "addressprobe.h"

#include "devicelink/udpsetup.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>

QByteArray makeProbeToken()
{
    QByteArray token(probeTokenSize, Qt::Uninitialized);
    auto* random = QRandomGenerator::system();
    for (char& b : token)
        b = static_cast<char>(random->bounded(256));
    return token;
}

std::optional<QHostAddress> matchProbeEcho(const QByteArray& token, const QNetworkDatagram& datagram)
{
    // Only an exact match of the full token counts; any other traffic on the port is ignored.
    if (datagram.data().size() != probeTokenSize || datagram.data() != token)
        return std::nullopt;
    bool isV4 = false;
    const quint32 v4 = datagram.senderAddress().toIPv4Address(&isV4);
    // Without a source route the kernel reports 0.0.0.0, which names no host.
    if (!isV4 || v4 == 0)
        return std::nullopt;
    return QHostAddress(v4);
}

AddressProbe::AddressProbe(const LinkConfig& config, QObject* parent) : QObject(parent), m_config(config)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_config.delays.probeIdle);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // A timeout that fires after finish sends no second signal.
        if (m_done)
            return;
        finish();
        emit failed(QStringLiteral("no echo of the address probe within %1 ms")
                        .arg(m_config.delays.probeIdle.count()));
    });
    connect(&m_socket, &QUdpSocket::readyRead, this, &AddressProbe::onReadyRead);
}

void AddressProbe::start()
{
    m_token = makeProbeToken();
    if (!bindLinkUdpSocket(m_socket, QHostAddress::AnyIPv4, 0)) {
        const QString error = m_socket.errorString();
        finish();
        emit failed(error);
        return;
    }
    // A zero probe port sends the token to the target at this socket's own local port number.
    const quint16 port = m_config.endpoints.probePort ? m_config.endpoints.probePort : m_socket.localPort();
    m_idle.start();
    if (m_socket.writeDatagram(m_token, m_config.endpoints.probeTarget, port) != m_token.size()) {
        const QString error = m_socket.errorString();
        finish();
        emit failed(error);
    }
}

void AddressProbe::onReadyRead()
{
    // Bounded per turn: a flood must not hold the event loop.
    for (int i = 0; i < 64 && !m_done && m_socket.hasPendingDatagrams(); ++i) {
        // Each datagram, matching or not, restarts the idle wait, so the timeout counts from the
        // last arrival.
        m_idle.start();
        const auto sender = matchProbeEcho(m_token, m_socket.receiveDatagram());
        if (sender) {
            finish();
            emit found(*sender);
        }
    }
}

void AddressProbe::finish()
{
    m_done = true;
    m_idle.stop();
    // Closing the socket ends further reads, and m_done stops the read loop mid-turn.
    m_socket.close();
}
