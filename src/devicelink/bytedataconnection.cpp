#include "bytedataconnection.h"

#include "devicelink/discoveryanswer.h"
#include "devicelink/linktexts.h"

#include <QFile>

ByteDataConnection::ByteDataConnection(const QString& host, const QString& bundlePath,
                                       const LinkConfig& config, LinkLog log, QObject* parent)
    : QObject(parent), m_host(host), m_bundlePath(bundlePath), m_config(config), m_log(std::move(log))
{
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, &ByteDataConnection::onConnectTimeout);
    connect(&m_socket, &QTcpSocket::connected, this, &ByteDataConnection::onConnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &ByteDataConnection::onError);
    connect(&m_socket, &QTcpSocket::readyRead, this, &ByteDataConnection::onReadyRead);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &ByteDataConnection::onBytesWritten);
    connect(&m_socket, &QTcpSocket::disconnected, this, &ByteDataConnection::onByteDataClosed);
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
    // The device closing its end after the upload is the normal end, not an error.
    if (error != QAbstractSocket::RemoteHostClosedError)
        m_log(QStringLiteral("textSocketError! ") + m_socket.errorString());
    if (m_socket.bytesToWrite() > 0)
        failSend(m_socket.errorString());
}

void ByteDataConnection::onReadyRead()
{
    const QString bytes = byteListText(m_socket.readAll());
    m_log(QStringLiteral(" rceived ") + bytes);
    m_log(QStringLiteral("echoBytedata accepted--> ") + bytes);
}

void ByteDataConnection::onBytesWritten()
{
    if (m_finished || m_socket.bytesToWrite() > 0)
        return;
    m_finished = true;
    emit bundleSent(m_byteCount);
}

void ByteDataConnection::onByteDataClosed()
{
    if (!m_connected)
        return;
    if (m_socket.bytesToWrite() > 0)
        failSend(QStringLiteral("the device closed the connection before the whole bundle was sent"));
    m_log(QStringLiteral("textSocket was closed!"));
    deleteLater();
}

void ByteDataConnection::sendBundleBytes()
{
    // Read again now: the bytes sent are the file as it is at this moment.
    QFile file(m_bundlePath);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString error = file.errorString();
        // A reset, not a close: an empty clean stream would look like an empty bundle.
        m_socket.abort();
        failSend(QStringLiteral("cannot read %1: %2").arg(m_bundlePath, error));
        deleteLater();
        return;
    }
    const QByteArray bytes = file.readAll();
    m_byteCount = bytes.size();
    if (bytes.isEmpty()) {
        m_finished = true;
        emit bundleSent(0);
        return;
    }
    m_socket.write(bytes);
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
    emit sendFailed(error);
}
