#pragma once

#include "devicelink/devicetable.h"
#include "devicelink/linkconfig.h"
#include "devicelink/linkseams.h"

#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

class DevicesStore;

// One scan service: a request socket that sends the multicast requests, an
// answer socket that collects the answers into the device table, and the one
// tick timer. It owns all three: they serve every later scan of this object
// and close with it, so the discovery that replaces it binds port 65008 only
// after they are gone (the kernel hands unicast to the newest socket on a
// shared port, so a stale socket would steal the answers, or lose them).
class DeviceDiscovery : public QObject {
    Q_OBJECT
public:
    DeviceDiscovery(DevicesStore& store, const LinkConfig& config, LinkLog log, QObject* parent = nullptr);
    ~DeviceDiscovery() override;

    // Binds the sockets when needed and starts the ticks; a scan already running
    // starts over on the same timer. False when the address is not IPv4 or a
    // bind fails.
    bool startDiscovery(const QString& localIpAddress);
    const QString& lastError() const { return m_lastError; }

    const DeviceTable& table() const { return *m_table; }
    std::shared_ptr<const DeviceTable> sharedTable() const { return m_table; }
    // A new empty table; states made before keep the old one.
    void clearTable() { m_table = std::make_shared<DeviceTable>(); }
    // Takes the answers waiting on the socket now (also done as they arrive).
    void readPendingAnswers();
    bool isScanning() const { return m_ticks.isActive(); }
    int requestsLeft() const { return m_requestsLeft; }
    quint16 answerPort() const { return m_answerSocket.localPort(); }

private:
    bool bindSockets(const QHostAddress& address);
    void onDiscoveryTick();
    void sendDiscoveryRequest();
    void onDiscoveryAnswer(const QByteArray& payload);
    bool isListable(const QString& address) const;

    DevicesStore& m_store;
    LinkConfig m_config;
    LinkLog m_log;
    QUdpSocket m_requestSocket;
    QUdpSocket m_answerSocket;
    QHostAddress m_boundAddress;
    QString m_lastError;
    QTimer m_ticks;
    int m_requestsLeft = 0;
    std::shared_ptr<DeviceTable> m_table = std::make_shared<DeviceTable>();
    QSet<QString> m_ownAddresses; // this host and its subnet's broadcast: never a device
};
