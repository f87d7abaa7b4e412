#include "bytedataconnection.h"

#include "devicelink/discoveryanswer.h"
#include "devicelink/linktexts.h"

#include <QFile>

#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

ByteDataConnection::ByteDataConnection(const QString& host, std::unique_ptr<QFile> bundle, qint64 byteCount,
                                       const LinkConfig& config, LinkLog log, QObject* parent)
    : QObject(parent), m_host(host), m_bundle(std::move(bundle)), m_byteCount(byteCount), m_config(config),
      m_log(std::move(log))
{
    m_connectTimer.setSingleShot(true);
    // A coarse timer may fire 5 % early: the device gets its full 3 seconds.
    m_connectTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_connectTimer, &QTimer::timeout, this, &ByteDataConnection::onConnectTimeout);
    connect(&m_socket, &QTcpSocket::connected, this, &ByteDataConnection::onConnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &ByteDataConnection::onError);
    connect(&m_socket, &QTcpSocket::readyRead, this, &ByteDataConnection::onReadyRead);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &ByteDataConnection::onBytesWritten);
    connect(&m_socket, &QTcpSocket::disconnected, this, &ByteDataConnection::onByteDataClosed);
}

ByteDataConnection::~ByteDataConnection()
{
    // The socket goes first: its last signals must not reach a half-destroyed object.
    m_socket.disconnect(this);
    // Ended mid-upload (the program closes): the device must not keep a short bundle.
    if (m_connected && !m_allHandedOver)
        resetConnection();
    releaseCountHandle();
}

void ByteDataConnection::connectByteDataSocket()
{
    if (!isDottedIpv4(m_host)) {
        // Never a host name: that would go through DNS.
        QMetaObject::invokeMethod(
            this, [this] { failConnect(QStringLiteral("not an IPv4 address: ") + m_host); },
            Qt::QueuedConnection);
        return;
    }
    m_connectTimer.start(m_config.delays.connectTimeout);
    m_socket.connectToHost(QHostAddress(m_host), m_config.endpoints.byteDataPort);
}

void ByteDataConnection::onConnected()
{
    m_connectTimer.stop();
    m_connected = true;
    if (const qintptr descriptor = m_socket.socketDescriptor(); descriptor != -1)
        m_countHandle = ::fcntl(static_cast<int>(descriptor), F_DUPFD_CLOEXEC, 0);
    m_log(QStringLiteral("text socket created"));
    sendBundleBytes();
}

void ByteDataConnection::onConnectTimeout()
{
    if (m_connected)
        return;
    failConnect(
        QStringLiteral("connection timed out after %1 ms").arg(m_config.delays.connectTimeout.count()));
    m_socket.abort();
}

void ByteDataConnection::onError(QAbstractSocket::SocketError error)
{
    if (!m_connected) {
        m_connectTimer.stop();
        failConnect(m_socket.errorString());
        return;
    }
    noteAcknowledged();
    // The device closing its end after the upload is the normal end, not an error.
    if (error == QAbstractSocket::RemoteHostClosedError) { // a close or a reset
        judgeDeviceEnd();
        return;
    }
    m_log(QStringLiteral("textSocketError! ") + m_socket.errorString());
    failSend(QStringLiteral("%1; %2").arg(m_socket.errorString(), acknowledgedText()));
}

void ByteDataConnection::onReadyRead()
{
    const QString bytes = byteListText(m_socket.read(logPieceLimit));
    m_socket.readAll(); // the rest is only traced by its start
    m_log(QStringLiteral(" rceived ") + bytes);
    m_log(QStringLiteral("echoBytedata accepted--> ") + bytes);
}

void ByteDataConnection::onBytesWritten(qint64 bytes)
{
    m_handedOver += bytes;
    noteAcknowledged();
    if (m_finished)
        return;
    sendBundleBytes();
}

void ByteDataConnection::onByteDataClosed()
{
    if (!m_connected)
        return;
    noteAcknowledged();
    judgeDeviceEnd();
    m_log(QStringLiteral("textSocket was closed!"));
    releaseCountHandle();
    deleteLater();
}

void ByteDataConnection::judgeDeviceEnd()
{
    if (m_finished)
        return;
    // Qt reports a reset as a close: the system's own state tells them apart.
    const bool inOrder = closedInOrder();
    if (inOrder && m_allHandedOver && m_acknowledged >= m_byteCount) {
        m_finished = true;
        m_bundle.reset();
        emit bundleSent(m_byteCount);
        return;
    }
    // What is still queued must not reach the device with a clean end after it.
    makeCloseAReset();
    failSend((inOrder ? QStringLiteral("the device closed the connection before it had the whole bundle; ")
                      : QStringLiteral("the device reset the connection; ")) +
             acknowledgedText());
}

bool ByteDataConnection::closedInOrder() const
{
    // After the device's FIN this end waits for its own close; a reset
    // closes it at once.
    const qintptr descriptor = m_countHandle != -1 ? m_countHandle : m_socket.socketDescriptor();
    tcp_info info{};
    socklen_t length = sizeof info;
    if (descriptor == -1 ||
        ::getsockopt(static_cast<int>(descriptor), IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return false;
    return info.tcpi_state == TCP_CLOSE_WAIT || info.tcpi_state == TCP_LAST_ACK;
}

void ByteDataConnection::sendBundleBytes()
{
    // Keep about two pieces queued: the file is never held whole in memory.
    while (!m_finished && m_queued < m_byteCount && m_socket.bytesToWrite() < 2 * uploadChunkSize) {
        const qint64 want = qMin(uploadChunkSize, m_byteCount - m_queued);
        QByteArray piece(want, Qt::Uninitialized);
        const qint64 got = m_bundle->read(piece.data(), want);
        if (got <= 0) {
            // The file shrank since the notice, or cannot be read any more.
            const QString why =
                got < 0 ? QStringLiteral("the bundle file could not be read after %1 of %2 bytes (%3)")
                              .arg(m_queued)
                              .arg(m_byteCount)
                              .arg(m_bundle->errorString())
                        : QStringLiteral("the bundle file became shorter while it was sent "
                                         "(%1 of %2 bytes could be read)")
                              .arg(m_queued)
                              .arg(m_byteCount);
            m_log(QStringLiteral("bundle read error--> ") + why);
            abandonUpload(why + QStringLiteral("; the connection was reset, so that the device does not "
                                               "keep a part of the bundle"));
            return;
        }
        piece.truncate(got);
        if (m_socket.write(piece) != got) {
            abandonUpload(m_socket.errorString());
            return;
        }
        m_queued += got;
    }
    finishIfAllHandedOver();
}

void ByteDataConnection::noteAcknowledged()
{
    // Bytes handed to the system may still wait in its queue, and vanish with a
    // reset; only those the device's system acknowledged reached it.
    const qintptr descriptor = m_countHandle != -1 ? m_countHandle : m_socket.socketDescriptor();
    int waiting = 0;
    if (descriptor == -1 || ::ioctl(static_cast<int>(descriptor), SIOCOUTQ, &waiting) != 0 || waiting < 0)
        return;
    m_acknowledged = qMax(m_acknowledged, m_handedOver - waiting);
}

void ByteDataConnection::releaseCountHandle()
{
    if (m_countHandle == -1)
        return;
    ::close(m_countHandle);
    m_countHandle = -1;
}

QString ByteDataConnection::acknowledgedText() const
{
    // What the device itself read of them is not known here.
    return QStringLiteral("the device's system acknowledged %1 of %2 bytes")
        .arg(m_acknowledged)
        .arg(m_byteCount);
}

void ByteDataConnection::finishIfAllHandedOver()
{
    if (m_finished || m_allHandedOver || m_queued < m_byteCount || m_socket.bytesToWrite() > 0)
        return;
    // The count handle stays: the device's end is yet to be judged.
    m_allHandedOver = true;
    m_bundle.reset();
    emit bundleHandedOver(m_byteCount);
}

void ByteDataConnection::makeCloseAReset()
{
    // abort() alone still ends with a FIN once the system's queue is out, and a
    // device that takes the end of the stream for the end of the bundle would
    // keep a short one. A zero linger makes the close a reset.
    const qintptr descriptor = m_countHandle != -1 ? m_countHandle : m_socket.socketDescriptor();
    if (descriptor != -1) {
        const linger hard{1, 0};
        ::setsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
}

void ByteDataConnection::resetConnection()
{
    makeCloseAReset();
    m_socket.abort();
    // The connection ends with its last handle.
    releaseCountHandle();
}

void ByteDataConnection::abandonUpload(const QString& error)
{
    failSend(error);
    resetConnection();
    deleteLater();
}

void ByteDataConnection::failConnect(const QString& error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_log(QStringLiteral("byteDataSocketConnect to server attempt fault!! ") + error);
    emit connectFailed(error);
    deleteLater();
}

void ByteDataConnection::failSend(const QString& error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_bundle.reset();
    emit sendFailed(error);
}
