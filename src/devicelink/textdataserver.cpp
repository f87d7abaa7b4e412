/*
 * Accepts device connections on the text-data port and keeps one TextDataConnection per peer IPv4
 * address. startTextDataServer binds once. Each new socket then goes through onTextDataClient,
 * which refuses it, admits it, or admits it after makeRoomFor evicts another. m_sockets and
 * m_arrivals change together, so the arrival list holds the table's keys in arrival order. A
 * connection leaves when its peer closes it, through onConnectionClosed, or when the server drops
 * it; only a dropped one has its signals cut first.
 */
#include "textdataserver.h"

#include "devicelink/discoveryanswer.h"
#include "devicelink/textdataconnection.h"

#include <QTcpServer>
#include <QTcpSocket>

TextDataServer::TextDataServer(const LinkConfig& config, LinkLog log, QObject* parent)
    : QObject(parent), m_config(config), m_log(std::move(log))
{
}

bool TextDataServer::startTextDataServer(const QString& localIpAddress)
{
    // A repeated call keeps the first binding, even when given another address.
    if (m_server)
        return true;
    if (!isDottedIpv4(localIpAddress)) {
        m_lastError = QStringLiteral("not an IPv4 address: ") + localIpAddress;
        m_log(QStringLiteral("serverSocket bind error--> ") + m_lastError);
        return false;
    }
    // The server is deleted on a failed listen, so m_server stays null and a later call can retry.
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress(localIpAddress), m_config.endpoints.textDataPort)) {
        m_lastError = server->errorString();
        m_log(QStringLiteral("serverSocket bind error--> ") + m_lastError);
        delete server;
        return false;
    }
    m_server = server;
    m_lastError.clear();
    // serverPort gives the port actually bound, which differs from the configured one when that is
    // 0.
    m_log(QStringLiteral("serverSocket created at %1 port %2").arg(localIpAddress).arg(server->serverPort()));
    connect(server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several waiting sockets, so the loop takes all of
        // them.
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            onTextDataClient(socket);
    });
    return true;
}

quint16 TextDataServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

TextDataConnection* TextDataServer::connectionFor(const QString& address) const
{
    return m_sockets.value(address);
}

void TextDataServer::destroyConnections()
{
    // The table is emptied before any deletion, so a closed signal raised meanwhile matches no
    // entry. A connection already gone is a null QPointer, and deleting null does nothing.
    const auto connections = m_sockets;
    m_sockets.clear();
    m_arrivals.clear();
    for (const auto& connection : connections)
        delete connection.data();
}

void TextDataServer::onTextDataClient(QTcpSocket* socket)
{
    // Keying by the IPv4 form makes an IPv4-mapped IPv6 peer share the key of its plain address.
    const QString peer = QHostAddress(socket->peerAddress().toIPv4Address()).toString();
    m_log(QStringLiteral("New incomming socket-->") + peer + QLatin1Char(' '));
    TextDataConnection* previous = m_sockets.value(peer);
    // A reconnecting address replaces its own entry, so only a new address counts against the cap.
    if (!previous && !makeRoomFor(peer)) {
        m_log(QStringLiteral("textDatasocket refused from %1: %2 connections are open already")
                  .arg(peer)
                  .arg(m_sockets.size()));
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto* connection = new TextDataConnection(socket, m_log, this);
    // The captured pointer lets onConnectionClosed tell this connection from a later one at the
    // same address.
    connect(connection, &TextDataConnection::closed, this,
            [this, peer, connection] { onConnectionClosed(peer, connection); });
    // Dropping the old connection also removes its address from m_arrivals, so the append moves it
    // to the newest end. With arrivals [A, B], a reconnect from A gives [B, A].
    if (previous)
        dropConnection(peer); // only the latest connection can carry a notice
    m_sockets.insert(peer, connection);
    m_arrivals.append(peer);
    m_log(QStringLiteral("textDatasocket mapOfSockets.length--> ") + QString::number(m_sockets.size()));
    emit connectionAdded(peer);
}

void TextDataServer::onConnectionClosed(const QString& address, TextDataConnection* connection)
{
    // The object is deleted later, since this runs inside its own signal.
    connection->deleteLater();
    // A replaced connection is only deleted; its address belongs to the newer one.
    if (m_sockets.value(address) != connection)
        return;
    forget(address);
    m_log(QStringLiteral("textDatasocket closed by %1; mapOfSockets.length--> %2")
              .arg(address)
              .arg(m_sockets.size()));
    emit connectionRemoved(address);
}

bool TextDataServer::makeRoomFor(const QString& peer)
{
    if (m_sockets.size() < textDataConnectionCap)
        return true;
    // Without a device check, or for a peer that is not a device, a full table refuses.
    if (!m_isDevice || !m_isDevice(peer))
        return false;
    // The oldest arrival that is not a device goes first: with [X, D1, Y], where X and Y are not
    // devices, X is dropped.
    for (const QString& address : std::as_const(m_arrivals)) {
        if (!m_isDevice(address)) {
            m_log(QStringLiteral("textDatasocket from %1 closed to make room for the device %2")
                      .arg(address, peer));
            dropConnection(address);
            // dropConnection emits nothing itself, so the removal is announced here.
            emit connectionRemoved(address);
            return true;
        }
    }
    return false;
}

void TextDataServer::dropConnection(const QString& address)
{
    TextDataConnection* connection = m_sockets.value(address);
    forget(address);
    if (!connection)
        return;
    // The old one would linger; its closing must not reach the table again.
    connection->disconnect(this);
    connection->socket()->disconnectFromHost();
    connection->deleteLater();
}

void TextDataServer::forget(const QString& address)
{
    m_sockets.remove(address);
    // removeOne is enough, since an address appears once.
    m_arrivals.removeOne(address);
}
