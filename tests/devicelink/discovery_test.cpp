/*
 * Runs AddressProbe, DeviceDiscovery and DeviceLink against real sockets on loopback, with a
 * StateLog and RecordingSeams keeping what the store emits and what the seams log or show. The
 * probe tests check that only an exact echo of the probe's token counts, and that a failure comes
 * only after the idle time has passed since the last datagram. The discovery tests count the
 * requests a scan sends to the fixture's sink socket, send answers to the answer port, and check
 * the table, restarts and destruction. The UploadBundleStart tests drive startBundleUpload through
 * to the end and check the messages shown, the lines logged, and whether a dialog opens.
 */
#include "linktestsupport.h"

#include "devicelink/addressprobe.h"
#include "devicelink/devicediscovery.h"
#include "devicelink/devicelink.h"
#include "devicelink/devicesstore.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUdpSocket>
#include <QWidget>
#include <gtest/gtest.h>

// Everything here stays on 127.0.0.1: the probe "broadcasts" to it and the
// requests go to a socket of the test instead of the multicast group.

namespace {

// Records every state the store emits after the subscription.
struct StateLog {
    explicit StateLog(DevicesStore& store)
    {
        store.subscribe(&context, [this](const auto& s) { states.push_back(s); });
        // Subscribing emits the current state straight away, so clearing here leaves only the
        // states emitted afterwards.
        states.clear();
    }
    // Counts logged states whose dynamic type is S or derives from it, tested with dynamic_cast.
    template <class S> int count() const
    {
        return int(std::count_if(states.begin(), states.end(),
                                 [](const auto& s) { return dynamic_cast<const S*>(s.get()); }));
    }
    // Passed to subscribe as the subscription's context; it lives as long as the log does.
    QObject context;
    std::vector<std::shared_ptr<const DevicesState>> states;
};

TEST(AddressProbeOnLoopback, HearsItsOwnEchoAndGivesItsSender)
{
    AddressProbe probe(loopbackConfig());
    QSignalSpy found(&probe, &AddressProbe::found);
    QSignalSpy failed(&probe, &AddressProbe::failed);
    probe.start();
    // Waits for either signal, so a wrong outcome shows up as a failed count rather than a
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return found.size() + failed.size() > 0; }));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][0].value<QHostAddress>(), QHostAddress::LocalHost);
}

TEST(AddressProbeOnLoopback, WrongEchoesAreIgnoredUntilTheIdleTimeEnds)
{
    // The probe's datagram goes to a socket of the test, which answers first
    // with near misses and, in the second run, with the token itself.
    for (const bool sendToken : {false, true}) {
        SCOPED_TRACE(sendToken);
        QUdpSocket peer;
        ASSERT_TRUE(peer.bind(QHostAddress("127.0.0.5"), 0));
        LinkConfig config = loopbackConfig();
        config.endpoints.probeTarget = QHostAddress("127.0.0.5");
        config.endpoints.probePort = peer.localPort();
        // Long enough that a busy machine's pauses between the replies (a
        // loaded sanitizer run held the process still for 4 s) stay inside it.
        constexpr int idleMs = 5000;
        config.delays.probeIdle = std::chrono::milliseconds(idleMs);
        AddressProbe probe(config);
        QSignalSpy found(&probe, &AddressProbe::found);
        QSignalSpy failed(&probe, &AddressProbe::failed);
        QElapsedTimer clock;
        clock.start();
        probe.start();
        ASSERT_TRUE(waitUntil([&] { return peer.hasPendingDatagrams(); }));
        const QNetworkDatagram probeDatagram = peer.receiveDatagram();
        // The probe sends its token as the whole payload of its datagram.
        EXPECT_EQ(probeDatagram.data(), probe.token());
        QByteArray near = probe.token();
        // Flips the top bit of the first byte: the same length as the token, but one bit off.
        near[0] = char(near[0] ^ 0x80);
        // Each reply comes before the idle time is up, so the probe waits on
        // well past one idle time, and takes none of them for the echo.
        qint64 lastReplyAt = 0;
        // Three misses in turn: one bit flipped, the token plus one extra byte, and the token cut
        // to its first 15 bytes.
        for (const QByteArray& reply : {near, probe.token() + 'x', probe.token().left(15)}) {
            lastReplyAt = clock.elapsed();
            // Replies go to the probe's own local port, where it listens for the echo.
            peer.writeDatagram(reply, QHostAddress::LocalHost, probe.localPort());
            spin(300);
        }
        // After all three misses there is still no outcome, either found or failed.
        EXPECT_EQ(found.size() + failed.size(), 0);
        if (sendToken)
            peer.writeDatagram(probe.token(), QHostAddress::LocalHost, probe.localPort());
        ASSERT_TRUE(waitUntil([&] { return found.size() + failed.size() > 0; }));
        if (sendToken) {
            ASSERT_EQ(found.size(), 1);
            // found reports the sender of the echo, which here is the test's socket rather than
            // 127.0.0.1.
            EXPECT_EQ(found[0][0].value<QHostAddress>(), QHostAddress("127.0.0.5"));
        } else {
            EXPECT_EQ(failed.size(), 1);
            // Counted from the last reply (a coarse timer may end 5 % early).
            EXPECT_GE(clock.elapsed(), lastReplyAt + idleMs - idleMs / 20);
        }
    }
}

class DiscoveryOnLoopback : public ::testing::Test {
protected:
    // The sink is bound to port 0, so the system picks a free port; that port goes to
    // loopbackConfig, so a scan's requests arrive at m_sink.
    void SetUp() override
    {
        ASSERT_TRUE(m_sink.bind(QHostAddress::LocalHost, 0));
        m_config = loopbackConfig(m_sink.localPort());
    }
    // Reads every datagram queued at this moment, fails the test on any payload other than the
    // request text, and returns how many it read.
    int drainRequests()
    {
        int n = 0;
        while (m_sink.hasPendingDatagrams()) {
            const QByteArray data = m_sink.receiveDatagram().data();
            EXPECT_EQ(data, QByteArray("wifiParamsRequest"));
            ++n;
        }
        return n;
    }
    // Sends the payload from a fresh socket to the given port, the way a device's answer would
    // arrive.
    void answer(const QByteArray& payload, quint16 port)
    {
        QUdpSocket device;
        device.writeDatagram(payload, QHostAddress::LocalHost, port);
    }

    QUdpSocket m_sink;
    LinkConfig m_config;
    DevicesStore m_store;
    RecordingSeams m_seams;
};

TEST_F(DiscoveryOnLoopback, AScanSendsExactlyOneHundredRequestsThenEnds)
{
    StateLog log(m_store);
    DeviceDiscovery discovery(m_store, m_config, m_seams.seams().log);
    ASSERT_TRUE(discovery.startDiscovery("127.0.0.1"));
    EXPECT_TRUE(discovery.isScanning());
    int requests = 0;
    // Draining inside the wait keeps counting while the scan runs; the loop ends once the scan has
    // ended.
    ASSERT_TRUE(waitUntil([&] {
        requests += drainRequests();
        return !discovery.isScanning();
    }));
    m_store.flush();
    spin(30);
    // The flush delivers the queued ScanEnded state; the short spin and the last drain catch any
    // request still on its way.
    requests += drainRequests();
    EXPECT_EQ(requests, 100);
    EXPECT_EQ(log.count<ScanEndedState>(), 1);
    EXPECT_TRUE(discovery.table().isEmpty());
    // For a scan that gets no answers, the log seam receives exactly these three lines, in this
    // order.
    EXPECT_EQ(m_seams.lines, (QStringList{"Start UDP listening", "Cancel timer", "timer end"}));
}

TEST_F(DiscoveryOnLoopback, AnswersFillTheTableByTheRules)
{
    m_config.delays.discoveryTick = std::chrono::milliseconds(1000); // the scan outlasts the test
    StateLog log(m_store);
    DeviceDiscovery discovery(m_store, m_config, m_seams.seams().log);
    ASSERT_TRUE(discovery.startDiscovery("127.0.0.1"));
    // This is the port devices answer to; it is nonzero once the discovery has bound its socket.
    const quint16 port = discovery.answerPort();
    ASSERT_NE(port, 0);

    // eventsAfter is the running total of found states expected after the step's answer; addresses
    // is the table's address list at that point.
    struct Step {
        QByteArray payload;
        int eventsAfter;
        QStringList addresses;
    };
    // The found count goes up by one for every answer except the one with only two fields, so
    // rejected addresses still emit a state. The table keeps only .20 and .22: the second answer
    // from .20 leaves its first fields in place, and the six fields from .22 are checked below as
    // its first three.
    const std::vector<Step> steps = {
        {"198.51.100.20,a,b,c", 1, {"198.51.100.20"}},
        {"198.51.100.20,x,y,z", 2, {"198.51.100.20"}},
        {"198.51.100.21,a,b", 2, {"198.51.100.20"}},
        {",a,b,c", 3, {"198.51.100.20"}},
        {"198.51.100.22,d,e,f,g,h", 4, {"198.51.100.20", "198.51.100.22"}},
        {"not-an-address,a,b,c", 5, {"198.51.100.20", "198.51.100.22"}},
        {"device-7.local,a,b,c", 6, {"198.51.100.20", "198.51.100.22"}},
        // Addresses that name no single device: 0.0.0.0 would reach this host.
        {"0.0.0.0,a,b,c", 7, {"198.51.100.20", "198.51.100.22"}},
        {"255.255.255.255,a,b,c", 8, {"198.51.100.20", "198.51.100.22"}},
        {"239.1.2.3,a,b,c", 9, {"198.51.100.20", "198.51.100.22"}},
        // Loopback, this host's own address: an upload there would reach this host.
        {"127.0.0.1,a,b,c", 10, {"198.51.100.20", "198.51.100.22"}},
        {"127.0.0.23,a,b,c", 11, {"198.51.100.20", "198.51.100.22"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.payload.toStdString());
        answer(step.payload, port);
        ASSERT_TRUE(waitUntil([&] {
            // Flushing inside the wait lets the count reach the step's target; the spin and second
            // flush afterwards would show any extra state.
            m_store.flush();
            return log.count<DevicesFoundState>() >= step.eventsAfter;
        }));
        spin(20);
        m_store.flush();
        EXPECT_EQ(log.count<DevicesFoundState>(), step.eventsAfter);
        EXPECT_EQ(discovery.table().addresses(), step.addresses);
    }
    // The first answer from an address is the one kept, and only three fields are stored.
    EXPECT_EQ(discovery.table().find("198.51.100.20"), (DiscoveredDevice{"a", "b", "c"}));
    EXPECT_EQ(discovery.table().find("198.51.100.22"), (DiscoveredDevice{"d", "e", "f"}));
    const auto* last = dynamic_cast<const DevicesFoundState*>(log.states.back().get());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->table, discovery.sharedTable()); // the one table, not a copy
}

TEST_F(DiscoveryOnLoopback, ARescanReusesTheSocketsAndAScanInProgressStartsOver)
{
    StateLog log(m_store);
    DeviceDiscovery discovery(m_store, m_config, m_seams.seams().log);
    ASSERT_TRUE(discovery.startDiscovery("127.0.0.1"));
    const quint16 port = discovery.answerPort();
    // Fewer than 60 requests left means more than 40 have been sent, so the restart comes in the
    // middle of a scan.
    ASSERT_TRUE(waitUntil([&] { return discovery.requestsLeft() < 60; }));
    drainRequests(); // loopback delivers at once: every earlier request is here
    // Restarting refills the count to 100 and keeps the same answer socket and port.
    ASSERT_TRUE(discovery.startDiscovery("127.0.0.1"));
    EXPECT_EQ(discovery.requestsLeft(), 100);
    EXPECT_EQ(discovery.answerPort(), port);
    int requests = 0;
    ASSERT_TRUE(waitUntil([&] {
        requests += drainRequests();
        return !discovery.isScanning();
    }));
    m_store.flush();
    spin(30);
    requests += drainRequests();
    // One timer: the restart does not add a second stream of requests.
    EXPECT_EQ(requests, 100);
    EXPECT_EQ(log.count<ScanEndedState>(), 1);

    // The scan has ended here, yet an answer that arrives now is still entered in the table.
    answer("198.51.100.30,a,b,c", port);
    ASSERT_TRUE(waitUntil([&] { return discovery.table().size() == 1; }));
}

TEST_F(DiscoveryOnLoopback, BadAddressesFailWithoutScanning)
{
    DeviceDiscovery discovery(m_store, m_config, m_seams.seams().log);
    // Neither text is an address of this host: the error text left by a failed probe, then a
    // documentation address. Both return false before any scan starts.
    EXPECT_FALSE(discovery.startDiscovery("IpAddressGetError"));
    EXPECT_FALSE(discovery.startDiscovery("192.0.2.1")); // not an address of this host
    EXPECT_FALSE(discovery.isScanning());
    // loggedStart checks that some logged line begins with the given text.
    EXPECT_TRUE(m_seams.loggedStart("request socket bind error--> "));
}

TEST_F(DiscoveryOnLoopback, ADiscoveryDestroyedWhileScanningEndsTheScan)
{
    StateLog log(m_store);
    auto discovery = std::make_unique<DeviceDiscovery>(m_store, m_config, m_seams.seams().log);
    ASSERT_TRUE(discovery->startDiscovery("127.0.0.1"));
    // Destroying the discovery mid-scan still emits exactly one ScanEnded state, so the store does
    // not stay scanning.
    discovery.reset();
    m_store.flush();
    EXPECT_EQ(log.count<ScanEndedState>(), 1);
}

// Upload bundle over a window of its own: the probe finds 127.0.0.1 and the scan runs.
void startUpload(DeviceLink& link, QWidget& window)
{
    window.resize(800, 700);
    // bundleUploadReady carries true when the scan started. The ASSERTs here return only from this
    // helper; the test that calls it carries on.
    QSignalSpy ready(&link, &DeviceLink::bundleUploadReady);
    link.startBundleUpload(&window);
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
    ASSERT_TRUE(ready[0][0].toBool());
    ASSERT_EQ(link.localIpAddress(), "127.0.0.1");
}

// A port that was free a moment ago, for tests that need a fixed one.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    // The socket is closed on return, so the port it was given becomes free again.
    return probe.localPort();
}

TEST_F(DiscoveryOnLoopback, AReplacedDiscoveryClosesItsSocketsBeforeTheNextOneBinds)
{
    // A fixed answer port, so both discoveries use the same one and the check that it has been
    // released means something.
    m_config.endpoints.answerPort = freeUdpPort();
    m_config.delays.discoveryTick = std::chrono::milliseconds(1000); // still scanning when replaced
    StateLog log(m_store);
    DeviceLink link(m_store, m_seams.seams(), m_config);
    QWidget window;
    startUpload(link, window);
    // A QPointer turns null when the discovery is deleted, which the check after renewDiscovery
    // relies on.
    QPointer<DeviceDiscovery> first = link.deviceDiscovery();
    ASSERT_TRUE(first->isScanning());
    answer("198.51.100.40,a,b,c", m_config.endpoints.answerPort);
    ASSERT_TRUE(waitUntil([&] { return first->table().size() == 1; }));

    // renewDiscovery deletes the first discovery at once, and deleting it ends its scan with one
    // ScanEnded state.
    link.renewDiscovery();
    EXPECT_TRUE(first.isNull());
    m_store.flush();
    EXPECT_EQ(log.count<ScanEndedState>(), 1);
    {
        // Nothing holds the port any more: even a bind that shares nothing succeeds.
        QUdpSocket exclusive;
        EXPECT_TRUE(exclusive.bind(QHostAddress::LocalHost, m_config.endpoints.answerPort,
                                   QAbstractSocket::DontShareAddress));
    }
    // The new discovery starts idle with an empty table; rescanDevices starts its scan, and
    // answers then reach it on the same port.
    DeviceDiscovery* second = link.deviceDiscovery();
    EXPECT_TRUE(second->table().isEmpty());
    EXPECT_FALSE(second->isScanning());
    link.rescanDevices(nullptr);
    ASSERT_TRUE(second->isScanning());
    answer("198.51.100.41,d,e,f", m_config.endpoints.answerPort);
    ASSERT_TRUE(waitUntil([&] { return second->table().size() == 1; }));
    EXPECT_EQ(second->table().addresses(), QStringList{"198.51.100.41"});
}

TEST_F(DiscoveryOnLoopback, ARescanStartsFromAnEmptyTable)
{
    m_config.delays.discoveryTick = std::chrono::milliseconds(1000);
    StateLog log(m_store);
    DeviceLink link(m_store, m_seams.seams(), m_config);
    QWidget window;
    startUpload(link, window);
    DeviceDiscovery* discovery = link.deviceDiscovery();
    ASSERT_TRUE(discovery->isScanning());
    answer("198.51.100.50,a,b,c", discovery->answerPort());
    ASSERT_TRUE(waitUntil([&] { return discovery->table().size() == 1; }));
    // Rescanning the running discovery empties its table, and the next state the store emits is
    // scanning.
    link.rescanDevices(discovery);
    EXPECT_TRUE(discovery->table().isEmpty());
    m_store.flush();
    EXPECT_TRUE(dynamic_cast<const ScanningState*>(log.states.back().get()));
    // The same device answering the new scan is listed afresh, with its new fields.
    answer("198.51.100.50,x,y,z", discovery->answerPort());
    ASSERT_TRUE(waitUntil([&] { return discovery->table().size() == 1; }));
    EXPECT_EQ(discovery->table().find("198.51.100.50"), (DiscoveredDevice{"x", "y", "z"}));
}

TEST(UploadBundleStart, AFailedProbeLeavesTheErrorAddressAndOpensNoDialog)
{
    QUdpSocket swallow; // takes the probe and never echoes it
    ASSERT_TRUE(swallow.bind(QHostAddress("127.0.0.5"), 0));
    LinkConfig config = loopbackConfig();
    config.endpoints.probeTarget = QHostAddress("127.0.0.5");
    config.endpoints.probePort = swallow.localPort();
    config.delays.probeIdle = std::chrono::milliseconds(150); // no echo can come
    DevicesStore store;
    StateLog log(store);
    RecordingSeams seams;
    DeviceLink link(store, seams.seams(), config);
    QWidget window;
    window.resize(800, 700);
    QSignalSpy ready(&link, &DeviceLink::bundleUploadReady);
    link.startBundleUpload(&window);
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
    store.flush();
    EXPECT_FALSE(ready[0][0].toBool());
    // When the probe fails, the link keeps the error text in place of an address.
    EXPECT_EQ(link.localIpAddress(), "IpAddressGetError");
    EXPECT_TRUE(seams.loggedStart("wifi connecting error--> "));
    // The server is not started either, so it never listens, and no dialog is made.
    EXPECT_TRUE(seams.loggedStart("serverSocket bind error--> "));
    EXPECT_FALSE(link.textDataServer().isListening());
    EXPECT_EQ(link.devicesDialog(), nullptr);
    // The user is shown exactly one message, which explains the failure.
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0], "This computer's network address was not found; no devices can be scanned");
    // The scan never ran, so the store does not stay "scanning".
    ASSERT_EQ(log.count<ScanningState>(), 1);
    EXPECT_TRUE(dynamic_cast<const ScanEndedState*>(log.states.back().get()));
}

TEST(UploadBundleStart, AFoundAddressIsLoggedAsTextAndBytes)
{
    DevicesStore store;
    RecordingSeams seams;
    DeviceLink link(store, seams.seams(), loopbackConfig());
    QWidget window;
    window.resize(800, 700);
    QSignalSpy ready(&link, &DeviceLink::bundleUploadReady);
    link.startBundleUpload(&window);
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
    EXPECT_TRUE(ready[0][0].toBool());
    EXPECT_EQ(link.localIpAddress(), "127.0.0.1");
    ASSERT_GE(seams.lines.size(), 2);
    EXPECT_EQ(seams.lines[0], "127.0.0.1");
    // The found address is logged first as text, then as its four bytes.
    EXPECT_EQ(seams.lines[1], "[127, 0, 0, 1]");
    EXPECT_TRUE(link.textDataServer().isListening());
    EXPECT_NE(link.devicesDialog(), nullptr);
    EXPECT_TRUE(seams.messages.isEmpty());
}

TEST(UploadBundleStart, PortsThatCannotBeBoundAreShown)
{
    // Another program holds the port: the user is told which part failed.
    QTcpServer takenServer;
    ASSERT_TRUE(takenServer.listen(QHostAddress::LocalHost, 0));
    QUdpSocket takenAnswer;
    // DontShareAddress holds the port exclusively, so the link's own bind on it fails.
    ASSERT_TRUE(takenAnswer.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    struct Case {
        const char* name;
        bool serverTaken, answerTaken;
    };
    // Each case takes one port: with the server's port taken the scan still runs, while with the
    // answer port taken Upload stops before a dialog opens.
    for (const Case& c : {Case{"server", true, false}, Case{"answer", false, true}}) {
        SCOPED_TRACE(c.name);
        LinkConfig config = loopbackConfig();
        if (c.serverTaken)
            config.endpoints.textDataPort = takenServer.serverPort();
        if (c.answerTaken)
            config.endpoints.answerPort = takenAnswer.localPort();
        DevicesStore store;
        RecordingSeams seams;
        DeviceLink link(store, seams.seams(), config);
        QWidget window;
        window.resize(800, 700);
        QSignalSpy ready(&link, &DeviceLink::bundleUploadReady);
        link.startBundleUpload(&window);
        ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
        store.flush();
        ASSERT_EQ(seams.messages.size(), 1);
        if (c.serverTaken) {
            // The message names the address and the port; whatever follows the colon is not
            // compared.
            EXPECT_TRUE(seams.messages[0].startsWith(
                QStringLiteral("The text-data server could not start on 127.0.0.1 port %1: ")
                    .arg(takenServer.serverPort())))
                << seams.messages[0].toStdString();
            EXPECT_TRUE(ready[0][0].toBool()); // the scan runs all the same
        } else {
            EXPECT_TRUE(seams.messages[0].startsWith(
                QStringLiteral("The device scan could not start on 127.0.0.1: port %1: ")
                    .arg(takenAnswer.localPort())))
                << seams.messages[0].toStdString();
            EXPECT_FALSE(ready[0][0].toBool());
            EXPECT_EQ(link.devicesDialog(), nullptr);
        }
    }
}

} // namespace
