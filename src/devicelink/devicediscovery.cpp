/*
 * Runs the device scan. startDiscovery checks the address and binds a request socket on any free
 * port and an answer socket on the configured answer port. A precise timer then sends one
 * multicast request per tick until the count runs out, and the last tick adds a scan-ended event
 * to the store. Arriving answers are parsed and filtered against this host's own addresses and a
 * full table. Each answer that is kept posts the shared table to the store.
 */
#include "devicediscovery.h"

#include "devicelink/devicesstore.h"
#include "devicelink/discoveryanswer.h"
#include "devicelink/hostaddresses.h"
#include "devicelink/udpsetup.h"

#include <QNetworkDatagram>

namespace {
const QByteArray discoveryRequest = QByteArrayLiteral("wifiParamsRequest");
}

DeviceDiscovery::DeviceDiscovery(DevicesStore& store, const LinkConfig& config, LinkLog log, QObject* parent)
    : QObject(parent), m_store(store), m_config(config), m_log(std::move(log))
{
    m_ticks.setInterval(m_config.delays.discoveryTick);
    m_ticks.setTimerType(Qt::PreciseTimer); // one request every 100 ms, not 95 to 105

    connect(&m_ticks, &QTimer::timeout, this, &DeviceDiscovery::onDiscoveryTick);
    connect(&m_answerSocket, &QUdpSocket::readyRead, this, &DeviceDiscovery::readPendingAnswers);
}

DeviceDiscovery::~DeviceDiscovery()
{
    // A dialog may still show this scan; it must not spin for ever.
    if (m_ticks.isActive())
        m_store.add(ScanEndedEvent{});
    m_ticks.stop();
    m_requestSocket.close();
    m_answerSocket.close();
}

bool DeviceDiscovery::startDiscovery(const QString& localIpAddress)
{
    if (!isDottedIpv4(localIpAddress)) {
        m_lastError = QStringLiteral("not an IPv4 address: ") + localIpAddress;
        m_log(QStringLiteral("startDiscovery: ") + m_lastError);
        return false;
    }
    if (!bindSockets(QHostAddress(localIpAddress)))
        return false;
    // Taken again on every start, so a change of this host's address also changes which answers
    // are refused.
    m_ownAddresses = addressesOfThisHost(localIpAddress);
    m_log(QStringLiteral("Start UDP listening"));
    // Each start resets the count, and QTimer::start restarts a running timer's interval. A scan
    // already running therefore gets a full set of requests again.
    m_requestsLeft = discoveryRequestCount;
    m_ticks.start();
    return true;
}

bool DeviceDiscovery::bindSockets(const QHostAddress& address)
{
    // Rebinding is skipped only when both sockets are already bound to this very address. A
    // repeated scan on the same address keeps its sockets and its answer port.
    if (m_boundAddress == address && m_requestSocket.state() == QAbstractSocket::BoundState &&
        m_answerSocket.state() == QAbstractSocket::BoundState)
        return true;
    m_requestSocket.close();
    m_answerSocket.close();
    // Cleared before the binds, so a failed bind below leaves nothing claiming that the sockets
    // match the address.
    m_boundAddress.clear();
    if (!bindLinkUdpSocket(m_requestSocket, address, 0)) {
        m_lastError = m_requestSocket.errorString();
        m_log(QStringLiteral("request socket bind error--> ") + m_lastError);
        return false;
    }
    if (!bindLinkUdpSocket(m_answerSocket, address, m_config.endpoints.answerPort)) {
        m_lastError = QStringLiteral("port %1: %2")
                          .arg(m_config.endpoints.answerPort)
                          .arg(m_answerSocket.errorString());
        m_log(QStringLiteral("answer socket bind error--> ") + m_answerSocket.errorString());
        // The request socket is closed again, so the two sockets are either bound together or not
        // at all.
        m_requestSocket.close();
        return false;
    }
    useMulticastInterfaceOf(m_requestSocket, address);
    m_boundAddress = address;
    return true;
}

void DeviceDiscovery::onDiscoveryTick()
{
    // With N requests a scan lasts N+1 ticks. For N = 3, ticks 1 to 3 each send a request and tick
    // 4 only ends the scan.
    if (m_requestsLeft > 0) {
        sendDiscoveryRequest();
        --m_requestsLeft;
        return;
    }
    m_store.add(ScanEndedEvent{});
    m_log(QStringLiteral("Cancel timer"));
    m_ticks.stop();
    m_log(QStringLiteral("timer end"));
}

void DeviceDiscovery::sendDiscoveryRequest()
{
    // A failed send is not reported; the next tick tries again.
    m_requestSocket.writeDatagram(discoveryRequest, m_config.endpoints.multicastGroup,
                                  m_config.endpoints.multicastPort);
}

void DeviceDiscovery::readPendingAnswers()
{
    // Bounded per turn: a flood must not hold the event loop.
    for (int i = 0; i < 64 && m_answerSocket.hasPendingDatagrams(); ++i)
        onDiscoveryAnswer(m_answerSocket.receiveDatagram().data());
}

void DeviceDiscovery::onDiscoveryAnswer(const QByteArray& payload)
{
    const auto answer = parseDiscoveryAnswer(payload);
    if (!answer)
        return;
    const bool listable = isListable(answer->address);
    // Once the table is full, a flood of new addresses could only make work:
    // such answers are dropped like malformed ones.
    if (listable && m_table->isFull() && !m_table->contains(answer->address))
        return;
    if (listable)
        m_table->insertIfAbsent(answer->address, answer->device);
    // An answer that is not listable still posts the table, unchanged.
    m_store.add(DeviceAnsweredEvent{m_table});
}

bool DeviceDiscovery::isListable(const QString& address) const
{
    // An answer naming this host would make the upload talk to this host.
    return !address.isEmpty() && !m_ownAddresses.contains(address);
}
