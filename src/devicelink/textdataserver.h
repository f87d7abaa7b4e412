#pragma once

#include "devicelink/linkconfig.h"
#include "devicelink/linkseams.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;
class TextDataConnection;

// The TCP server to which devices connect; keeps each device's latest
// connection by its address. Bound at most once; a failed bind may be retried.
// A device's earlier connection is closed when it connects again, a closed one
// leaves the table, and at most textDataConnectionCap are held at once. When
// full, a discovered device still gets in, in place of the oldest connection
// from an address that is not a discovered device.
class TextDataServer : public QObject {
    Q_OBJECT
public:
    TextDataServer(const LinkConfig& config, LinkLog log, QObject* parent = nullptr);

    // Does nothing when the server is bound already.
    bool startTextDataServer(const QString& localIpAddress);
    bool isListening() const { return m_server != nullptr; }
    quint16 port() const;
    const QString& lastError() const { return m_lastError; }

    TextDataConnection* connectionFor(const QString& address) const;
    int connectionCount() const { return static_cast<int>(m_sockets.size()); }
    void destroyConnections();
    // Tells whether an address is a device of the current scan.
    void setDeviceCheck(std::function<bool(const QString&)> isDevice) { m_isDevice = std::move(isDevice); }

signals:
    void connectionAdded(const QString& address);
    void connectionRemoved(const QString& address);

private:
    void onTextDataClient(QTcpSocket* socket);
    void onConnectionClosed(const QString& address, TextDataConnection* connection);
    bool makeRoomFor(const QString& peer);
    void dropConnection(const QString& address);
    void forget(const QString& address);

    LinkConfig m_config;
    LinkLog m_log;
    QTcpServer* m_server = nullptr;
    QString m_lastError;
    QHash<QString, QPointer<TextDataConnection>> m_sockets;
    QStringList m_arrivals; // the keys of m_sockets, oldest connection first
    std::function<bool(const QString&)> m_isDevice;
};
