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
        m_log(QStringLiteral("serverSocket bind error--> not an IPv4 address: ") + localIpAddress);
        return false;
    }
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress(localIpAddress), m_config.endpoints.textDataPort)) {
        m_log(QStringLiteral("serverSocket bind error--> ") + server->errorString());
        delete server;
        return false;
    }
    m_server = server;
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
    for (const auto& connection : std::as_const(m_sockets))
        delete connection.data();
    m_sockets.clear();
}

void TextDataServer::onTextDataClient(QTcpSocket* socket)
{
    const QString peer = QHostAddress(socket->peerAddress().toIPv4Address()).toString();
    m_log(QStringLiteral("New incomming socket-->") + peer + QLatin1Char(' '));
    // A connection held under the same address is replaced, not closed.
    m_sockets.insert(peer, new TextDataConnection(socket, m_log, this));
    m_log(QStringLiteral("textDatasocket mapOfSockets.length--> ") + QString::number(m_sockets.size()));
    emit connectionAdded(peer);
}
