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
    if (m_server)
        return true;
    if (!isDottedIpv4(localIpAddress)) {
        m_lastError = QStringLiteral("not an IPv4 address: ") + localIpAddress;
        m_log(QStringLiteral("serverSocket bind error--> ") + m_lastError);
        return false;
    }
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress(localIpAddress), m_config.endpoints.textDataPort)) {
        m_lastError = server->errorString();
        m_log(QStringLiteral("serverSocket bind error--> ") + m_lastError);
        delete server;
        return false;
    }
    m_server = server;
    m_lastError.clear();
    m_log(QStringLiteral("serverSocket created at %1 port %2").arg(localIpAddress).arg(server->serverPort()));
    connect(server, &QTcpServer::newConnection, this, [this] {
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
    const auto connections = m_sockets;
    m_sockets.clear();
    for (const auto& connection : connections)
        delete connection.data();
}

void TextDataServer::onTextDataClient(QTcpSocket* socket)
{
    const QString peer = QHostAddress(socket->peerAddress().toIPv4Address()).toString();
    m_log(QStringLiteral("New incomming socket-->") + peer + QLatin1Char(' '));
    TextDataConnection* previous = m_sockets.value(peer);
    if (!previous && m_sockets.size() >= textDataConnectionCap) {
        m_log(QStringLiteral("textDatasocket refused from %1: %2 connections are open already")
                  .arg(peer)
                  .arg(m_sockets.size()));
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto* connection = new TextDataConnection(socket, m_log, this);
    connect(connection, &TextDataConnection::closed, this,
            [this, peer, connection] { onConnectionClosed(peer, connection); });
    m_sockets.insert(peer, connection);
    if (previous) {
        // Only the latest connection can carry a notice; the old one would linger.
        previous->disconnect(this);
        previous->socket()->disconnectFromHost();
        previous->deleteLater();
    }
    m_log(QStringLiteral("textDatasocket mapOfSockets.length--> ") + QString::number(m_sockets.size()));
    emit connectionAdded(peer);
}

void TextDataServer::onConnectionClosed(const QString& address, TextDataConnection* connection)
{
    connection->deleteLater();
    if (m_sockets.value(address) != connection)
        return;
    m_sockets.remove(address);
    m_log(QStringLiteral("textDatasocket closed by %1; mapOfSockets.length--> %2")
              .arg(address)
              .arg(m_sockets.size()));
    emit connectionRemoved(address);
}
