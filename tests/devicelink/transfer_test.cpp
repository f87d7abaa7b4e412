#include "linktestsupport.h"

#include "devicelink/bytedataconnection.h"
#include "devicelink/devicelink.h"
#include "devicelink/devicesstore.h"
#include "devicelink/linkconfig.h"
#include "devicelink/textdataconnection.h"
#include "devicelink/textdataserver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

// The text-data server and the upload, with the devices played by sockets of
// the test on 127.0.0.7 and 127.0.0.8 and the program on 127.0.0.1.

namespace {

const QHostAddress deviceAddress("127.0.0.7");

QByteArray randomBytes(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QByteArray noticeBytes(const QString& path, qint64 count)
{
    return (path + " is selected, length--> " + QString::number(count)).toUtf8();
}

class Transfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_byteServer.listen(deviceAddress, 0));
        m_config = loopbackConfig();
        m_config.endpoints.byteDataPort = m_byteServer.serverPort();
        makeLink(m_config);
    }
    void TearDown() override
    {
        qDeleteAll(m_devices);
        m_link.reset();
    }
    void makeLink(const LinkConfig& config)
    {
        m_link = std::make_unique<DeviceLink>(m_store, m_seams.seams(), config);
        ASSERT_TRUE(m_link->textDataServer().startTextDataServer("127.0.0.1"));
    }
    TextDataServer& server() { return m_link->textDataServer(); }

    // A device's text-data connection, made from its own address.
    // Returns once the server has logged the connection (taken or refused).
    QTcpSocket* connectDevice(const QString& from = "127.0.0.7", bool held = true)
    {
        auto* socket = new QTcpSocket;
        m_devices.append(socket);
        EXPECT_TRUE(socket->bind(QHostAddress(from), 0));
        const int before = m_seams.lines.count();
        socket->connectToHost(QHostAddress::LocalHost, server().port());
        EXPECT_TRUE(waitUntil([&] {
            return (!held || socket->state() == QAbstractSocket::ConnectedState) &&
                   m_seams.lines.count() >= before + 2;
        }));
        return socket;
    }
    QString writeBundle(const QByteArray& bytes, const QString& name = QStringLiteral("Plänt.bundle"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QByteArray readAll(QTcpSocket* socket, qsizetype size)
    {
        QByteArray got;
        waitUntil([&] {
            got += socket->readAll();
            return got.size() >= size;
        });
        return got;
    }
    QTcpSocket* acceptUpload()
    {
        EXPECT_TRUE(waitUntil([&] { return m_byteServer.hasPendingConnections(); }));
        return m_byteServer.nextPendingConnection();
    }

    QTemporaryDir m_dir;
    QTcpServer m_byteServer;
    LinkConfig m_config;
    DevicesStore m_store;
    RecordingSeams m_seams;
    std::unique_ptr<DeviceLink> m_link;
    QList<QTcpSocket*> m_devices;
};

TEST_F(Transfer, TheServerIsBoundOnceAndAFailedBindMayBeRetried)
{
    const QString created = QStringLiteral("serverSocket created at 127.0.0.1 port %1").arg(server().port());
    EXPECT_EQ(m_seams.lines.count(created), 1);
    EXPECT_TRUE(server().startTextDataServer("127.0.0.1"));
    EXPECT_EQ(m_seams.lines.count(created), 1);

    TextDataServer other(m_config, m_seams.seams().log);
    EXPECT_FALSE(other.startTextDataServer("IpAddressGetError"));
    EXPECT_FALSE(other.isListening());
    EXPECT_TRUE(m_seams.loggedStart("serverSocket bind error--> "));
    EXPECT_TRUE(other.startTextDataServer("127.0.0.1"));
    EXPECT_TRUE(other.isListening());
}

TEST_F(Transfer, ConnectionsAreKeptByAddressAndTheLatestOneWins)
{
    QTcpSocket* first = connectDevice("127.0.0.7");
    EXPECT_TRUE(m_seams.logged("New incomming socket-->127.0.0.7 "));
    EXPECT_TRUE(m_seams.logged("textDatasocket mapOfSockets.length--> 1"));
    connectDevice("127.0.0.8");
    EXPECT_TRUE(m_seams.logged("textDatasocket mapOfSockets.length--> 2"));
    QTcpSocket* second = connectDevice("127.0.0.7");
    EXPECT_EQ(m_seams.lines.count("textDatasocket mapOfSockets.length--> 2"), 2);
    EXPECT_EQ(server().connectionCount(), 2);
    ASSERT_TRUE(server().connectionFor("127.0.0.7"));
    EXPECT_EQ(server().connectionFor("127.0.0.7")->socket()->peerPort(), second->localPort());
    // The replaced connection is closed: only the latest one can carry a notice.
    EXPECT_TRUE(waitUntil([&] { return first->state() == QAbstractSocket::UnconnectedState; }));

    const QString path = writeBundle("abc");
    EXPECT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", path));
    const QByteArray notice = noticeBytes(path, 3);
    EXPECT_EQ(readAll(second, notice.size()), notice);
    EXPECT_EQ(first->bytesAvailable(), 0);
}

TEST_F(Transfer, TextFromDevicesIsDecodedAcrossSegmentsAndShownSafely)
{
    QTcpSocket* device = connectDevice("127.0.0.7");
    device->write("caf\xc3");
    device->flush();
    // The rest only once the first piece is read, so that the two come apart.
    ASSERT_TRUE(waitUntil([&] { return m_seams.logged("textDataEvent--> caf"); }));
    device->write("\xa9 ok \x1b[2J");
    device->flush();
    QTcpSocket* bad = connectDevice("127.0.0.8");
    bad->write("x\xff\xfey");
    bad->flush();
    ASSERT_TRUE(waitUntil([&] {
        return m_seams.loggedStart("textDataEvent--> \u00e9") && m_seams.loggedStart("textDataEvent error");
    }));
    EXPECT_TRUE(m_seams.logged("textDataEvent--> caf"));
    EXPECT_TRUE(m_seams.logged("textDataEvent--> \u00e9 ok \\x1b[2J"));
    EXPECT_TRUE(m_seams.logged("textDataEvent error--> malformed UTF-8 from 127.0.0.8"));
    for (const QString& line : m_seams.lines)
        EXPECT_FALSE(line.contains(QChar(0xfffd))) << line.toStdString();
}

TEST_F(Transfer, AnUploadWritesTheNoticeFirstThenTheRawBytesAndNeverCloses)
{
    QTcpSocket* device = connectDevice();
    const QByteArray bundle = randomBytes(1234);
    const QString path = writeBundle(bundle);
    bool noticeBeforeConnect = false;
    QObject::connect(&m_byteServer, &QTcpServer::newConnection, device, [&] {
        noticeBeforeConnect = device->bytesAvailable() > 0 || device->waitForReadyRead(eventWaitMs);
    });
    QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
    QSignalSpy handedOver(m_link.get(), &DeviceLink::uploadHandedOver);

    EXPECT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", path));
    QTcpSocket* upload = acceptUpload();
    ASSERT_TRUE(upload);
    EXPECT_TRUE(noticeBeforeConnect);
    EXPECT_EQ(readAll(device, noticeBytes(path, 1234).size()), noticeBytes(path, 1234));
    EXPECT_EQ(readAll(upload, bundle.size()), bundle);
    ASSERT_TRUE(waitUntil([&] { return handedOver.size() == 1; }));
    EXPECT_TRUE(m_seams.logged("text socket created"));

    spin(100);
    EXPECT_EQ(upload->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(upload->bytesAvailable(), 0);
    upload->write("ok");
    ASSERT_TRUE(waitUntil([&] { return m_seams.logged("echoBytedata accepted--> [111, 107]"); }));
    EXPECT_TRUE(m_seams.logged(" rceived [111, 107]"));
    upload->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return m_seams.logged("textSocket was closed!"); }));
    EXPECT_FALSE(m_seams.loggedStart("textSocketError!"));
    ASSERT_EQ(ended.size(), 1);
    EXPECT_TRUE(ended[0][1].toBool());
    EXPECT_EQ(m_seams.messages.value(1), "Bundle sent to 127.0.0.7");
    delete upload;
}

TEST_F(Transfer, TheNoticeAnnouncesExactlyTheBytesThatAreSent)
{
    // The file is opened at the tap; what happens to it afterwards cannot make
    // the bytes disagree with the notice.
    enum Change { Grown, Recreated, Shrunk };
    for (Change change : {Grown, Recreated, Shrunk}) {
        SCOPED_TRACE(int(change));
        m_seams.messages.clear();
        QTcpSocket* device = connectDevice();
        const QByteArray before = randomBytes(300 * 1024);
        const QByteArray after = randomBytes(change == Shrunk ? 1000 : 700 * 1024);
        const QString path = writeBundle(before);
        QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
        QSignalSpy handedOver(m_link.get(), &DeviceLink::uploadHandedOver);
        ASSERT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", path));
        if (change == Recreated) {
            // Written beside it and renamed over it, as Create bundle does.
            const QString fresh = writeBundle(after, QStringLiteral("fresh.bundle"));
            QFile::remove(path);
            ASSERT_TRUE(QFile::rename(fresh, path));
        } else {
            writeBundle(after); // the same file, truncated and rewritten
        }
        const QByteArray notice = noticeBytes(path, before.size());
        EXPECT_EQ(readAll(device, notice.size()), notice);
        std::unique_ptr<QTcpSocket> upload(acceptUpload());
        ASSERT_TRUE(upload);
        ASSERT_TRUE(waitUntil([&] { return ended.size() + handedOver.size() == 1; }));
        // Until the reset that ends a short file, or until every announced
        // byte is here; then a moment for any byte too many.
        QByteArray got;
        waitUntil([&] {
            got += upload->readAll();
            return upload->state() != QAbstractSocket::ConnectedState ||
                   (change != Shrunk && got.size() >= before.size());
        });
        spin(50);
        got += upload->readAll();
        if (change == Shrunk) {
            EXPECT_FALSE(ended[0][1].toBool());
            ASSERT_EQ(m_seams.messages.size(), 1);
            EXPECT_TRUE(m_seams.messages[0].contains("the bundle file became shorter while it was sent"))
                << m_seams.messages[0].toStdString();
            EXPECT_LT(got.size(), before.size());
            EXPECT_EQ(upload->state(), QAbstractSocket::UnconnectedState); // reset, not left hanging
            continue;
        }
        EXPECT_EQ(handedOver.size(), 1);
        EXPECT_TRUE(ended.isEmpty()); // till the device closes its end
        EXPECT_EQ(got.size(), before.size());
        EXPECT_EQ(got, change == Recreated ? before : after.left(before.size()));
        EXPECT_EQ(upload->state(), QAbstractSocket::ConnectedState); // the program never closes it
        upload.reset(); // the device closes its end, having read it all: now it is sent
        ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
        EXPECT_TRUE(ended[0][1].toBool());
        EXPECT_EQ(m_seams.messages.last(), "Bundle sent to 127.0.0.7");
    }
}

TEST_F(Transfer, ALargeBundleIsStreamedWhole)
{
    QTcpSocket* device = connectDevice();
    const QByteArray bundle = randomBytes(6 << 20);
    const QString path = writeBundle(bundle);
    QSignalSpy handedOver(m_link.get(), &DeviceLink::uploadHandedOver);
    ASSERT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", path));
    std::unique_ptr<QTcpSocket> upload(acceptUpload());
    ASSERT_TRUE(upload);
    EXPECT_EQ(readAll(upload.get(), bundle.size()), bundle);
    EXPECT_TRUE(waitUntil([&] { return handedOver.size() == 1; }));
    EXPECT_EQ(readAll(device, 1).left(path.toUtf8().size()), path.toUtf8());
}

// A device that takes part of the bundle and then closes: the message counts
// no byte that never reached the device's system. What it read, and what its
// system had taken besides (no more than its receive buffer), bound the
// count; what still waited in this computer's queue does not count.
TEST_F(Transfer, AnUploadCutShortCountsOnlyWhatReachedTheDevice)
{
    // A small receive buffer for the upload's connection, which it takes
    // from the listening socket.
    const int asked = 16 * 1024;
    ASSERT_EQ(::setsockopt(int(m_byteServer.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked),
              0);
    ASSERT_TRUE(connectDevice());
    const qint64 size = 48 << 20;
    const QString path = writeBundle(QByteArray(size, 'b'));
    QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
    ASSERT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", path));
    std::unique_ptr<QTcpSocket> upload(acceptUpload());
    ASSERT_TRUE(upload);
    upload->setReadBufferSize(256 * 1024);
    ASSERT_TRUE(waitUntil([&] { return upload->bytesAvailable() >= 256 * 1024; }));
    spin(100); // the device's system fills its buffer, this computer's queue fills
    int buffer = 0;
    socklen_t length = sizeof buffer;
    ASSERT_EQ(::getsockopt(int(upload->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &buffer, &length), 0);
    const qint64 read = upload->bytesAvailable();
    // Closed with bytes unread: a reset.
    upload->abort();
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_FALSE(ended[0][1].toBool());
    ASSERT_EQ(m_seams.messages.size(), 1);
    const QString message = m_seams.messages[0];
    EXPECT_TRUE(
        message.startsWith("Upload to 127.0.0.7 failed: the device reset the connection; the device's "
                           "system acknowledged "))
        << message.toStdString();
    const auto match = QRegularExpression(QStringLiteral(" (\\d+) of %1 bytes$").arg(size)).match(message);
    ASSERT_TRUE(match.hasMatch()) << message.toStdString();
    const qint64 counted = match.captured(1).toLongLong();
    EXPECT_GE(counted, read);
    EXPECT_LE(counted, read + buffer) << "read " << read << ", receive buffer " << buffer;
}

TEST_F(Transfer, WithoutATextConnectionNothingIsSentAndTheUserIsTold)
{
    EXPECT_FALSE(m_link->uploadBundleToDevice("127.0.0.7", writeBundle(randomBytes(100))));
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_TRUE(m_seams.messages[0].startsWith("127.0.0.7 has no text-data connection to this computer; "
                                               "nothing was sent"));
    spin(100);
    EXPECT_FALSE(m_byteServer.hasPendingConnections());
}

TEST_F(Transfer, AScanDestroysEveryTextConnection)
{
    QTcpSocket* a = connectDevice("127.0.0.7");
    QTcpSocket* b = connectDevice("127.0.0.8");
    m_link->rescanDevices(nullptr);
    EXPECT_EQ(server().connectionCount(), 0);
    ASSERT_TRUE(waitUntil([&] {
        return a->state() == QAbstractSocket::UnconnectedState &&
               b->state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_FALSE(m_link->uploadBundleToDevice("127.0.0.7", writeBundle("x")));
    EXPECT_TRUE(m_seams.messages.last().startsWith("127.0.0.7 has no text-data connection"));
    spin(50);
    EXPECT_FALSE(m_byteServer.hasPendingConnections());
}

TEST_F(Transfer, TheServerDropsClosedConnectionsAndCapsOpenOnes)
{
    // A device that closes its end leaves the table.
    QTcpSocket* gone = connectDevice("127.0.0.7");
    gone->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return server().connectionCount() == 0; }));
    EXPECT_FALSE(server().connectionFor("127.0.0.7"));
    EXPECT_TRUE(m_seams.logged("textDatasocket closed by 127.0.0.7; mapOfSockets.length--> 0"));

    // Up to the cap every device is held; one more is refused and closed.
    for (int i = 0; i < textDataConnectionCap; ++i)
        connectDevice(QStringLiteral("127.0.1.%1").arg(i + 1));
    ASSERT_EQ(server().connectionCount(), textDataConnectionCap);
    QTcpSocket* extra = connectDevice("127.0.2.1", false);
    EXPECT_TRUE(waitUntil([&] { return extra->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(server().connectionCount(), textDataConnectionCap);
    EXPECT_FALSE(server().connectionFor("127.0.2.1"));
    EXPECT_TRUE(m_seams.loggedStart("textDatasocket refused from 127.0.2.1"));
    // A device that is held already may still connect again.
    QTcpSocket* again = connectDevice("127.0.1.1");
    spin(50);
    EXPECT_EQ(again->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(server().connectionFor("127.0.1.1")->socket()->peerPort(), again->localPort());
    EXPECT_EQ(server().connectionCount(), textDataConnectionCap);

    // A discovered device still gets in, in place of the oldest connection from
    // a host that is none: 127.0.1.1 came back last and 127.0.1.2 is a device.
    server().setDeviceCheck([](const QString& a) { return a == "127.0.2.1" || a == "127.0.1.2"; });
    QTcpSocket* oldest = m_devices[3];
    ASSERT_EQ(oldest->localAddress(), QHostAddress("127.0.1.3"));
    QTcpSocket* device = connectDevice("127.0.2.1");
    EXPECT_EQ(device->state(), QAbstractSocket::ConnectedState);
    ASSERT_TRUE(server().connectionFor("127.0.2.1"));
    EXPECT_EQ(server().connectionFor("127.0.2.1")->socket()->peerPort(), device->localPort());
    EXPECT_EQ(server().connectionCount(), textDataConnectionCap);
    EXPECT_FALSE(server().connectionFor("127.0.1.3"));
    EXPECT_TRUE(server().connectionFor("127.0.1.2"));
    EXPECT_TRUE(waitUntil([&] { return oldest->state() == QAbstractSocket::UnconnectedState; }));
    // A host that is no device is still refused.
    QTcpSocket* stranger = connectDevice("127.0.2.2", false);
    EXPECT_TRUE(waitUntil([&] { return stranger->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_FALSE(server().connectionFor("127.0.2.2"));
    EXPECT_EQ(server().connectionCount(), textDataConnectionCap);
}

TEST_F(Transfer, LongDeviceTextIsCutInTheLog)
{
    QTcpSocket* device = connectDevice();
    device->write(QByteArray(5000, 'y'));
    device->flush();
    ASSERT_TRUE(waitUntil([&] { return m_seams.loggedStart("textDataEvent--> y"); }));
    spin(50);
    for (const QString& line : m_seams.lines) {
        if (line.startsWith("textDataEvent--> ")) {
            EXPECT_LE(line.size(), 300) << line.left(80).toStdString();
        }
    }
    EXPECT_TRUE(m_seams.loggedStart("textDataEvent--> " + QString(200, 'y') + "... ("));
}

// A listener whose backlog its own connection fills: the next connect is never answered.
struct StalledListener {
    StalledListener()
    {
        sockaddr_in self{};
        self.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.7", &self.sin_addr);
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ::bind(listener, reinterpret_cast<sockaddr*>(&self), sizeof self);
        ::listen(listener, 0);
        socklen_t len = sizeof self;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&self), &len);
        port = ntohs(self.sin_port);
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&self), sizeof self);
    }
    ~StalledListener()
    {
        ::close(filler);
        ::close(listener);
    }
    int listener = -1, filler = -1;
    quint16 port = 0;
};

TEST_F(Transfer, ADeviceThatDoesNotAcceptGetsTheNoticeButNoBytes)
{
    quint16 refusedPort = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(deviceAddress, 0));
        refusedPort = closed.serverPort();
    }
    StalledListener stalled;
    struct Case {
        const char* name;
        quint16 port;
        int atLeastMs;
    };
    for (const Case& c : {Case{"refused", refusedPort, 0}, Case{"stalled", stalled.port, 280}}) {
        SCOPED_TRACE(c.name);
        m_seams.lines.clear();
        m_seams.messages.clear();
        LinkConfig config = m_config;
        config.endpoints.byteDataPort = c.port;
        config.delays.connectTimeout = std::chrono::milliseconds(300);
        makeLink(config);
        QTcpSocket* device = connectDevice();
        QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
        QElapsedTimer clock;
        clock.start();
        const QString path = writeBundle("abc");
        EXPECT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", path));
        EXPECT_EQ(readAll(device, noticeBytes(path, 3).size()), noticeBytes(path, 3));
        ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_FALSE(ended[0][1].toBool());
        EXPECT_TRUE(m_seams.loggedStart("byteDataSocketConnect to server attempt fault!! "));
        ASSERT_EQ(m_seams.messages.size(), 1);
        EXPECT_TRUE(m_seams.messages[0].startsWith("Upload to 127.0.0.7 failed: "));
    }
}

// A device on plain sockets, so that a reset (ECONNRESET) tells from a clean
// end (read gives 0). Its small receive buffer keeps most of a large bundle
// unread in the program's file while the test changes it; 0 keeps the
// system's own.
struct RawByteDevice {
    explicit RawByteDevice(int receiveBuffer = 16 * 1024)
    {
        sockaddr_in self{};
        self.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.7", &self.sin_addr);
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (receiveBuffer > 0)
            ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        ::bind(listener, reinterpret_cast<sockaddr*>(&self), sizeof self);
        ::listen(listener, 1);
        socklen_t len = sizeof self;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&self), &len);
        port = ntohs(self.sin_port);
    }
    ~RawByteDevice()
    {
        if (connection >= 0)
            ::close(connection);
        ::close(listener);
    }
    bool accepted()
    {
        if (connection < 0)
            connection = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
        return connection >= 0;
    }
    // Reads what has come; true once the stream has ended, one way or the other.
    bool ended()
    {
        char buf[65536];
        for (int i = 0; i < 64; ++i) {
            const ssize_t n = ::recv(connection, buf, sizeof buf, 0);
            if (n > 0) {
                received += n;
                continue;
            }
            if (n == 0)
                return true;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return false;
            resetSeen = errno == ECONNRESET;
            return true;
        }
        return false;
    }
    // Reads what has come, no more than up to the limit; true once it is read.
    bool readUpTo(qint64 limit)
    {
        char buf[65536];
        while (received < limit) {
            const ssize_t n = ::recv(connection, buf, size_t(qMin<qint64>(sizeof buf, limit - received)), 0);
            if (n <= 0)
                return false;
            received += n;
        }
        return true;
    }
    int listener = -1;
    int connection = -1;
    quint16 port = 0;
    qint64 received = 0;
    bool resetSeen = false;
};

// The bytes handed to this computer's system are not yet the device's: an
// upload is sent only once the device closes its end in order after its
// system acknowledged the last byte. A device that read part and closed (its
// unread bytes make that a reset), or that closed its side early, is told as
// a failure with what its system acknowledged, never as sent.
TEST_F(Transfer, ABundleIsSentOnlyWhenTheDeviceClosesInOrderAfterTheLastByte)
{
    enum Ending { readsAllAndCloses, readsPartAndCloses, closesItsSideFirst, readsAllAndStays };
    const struct {
        const char* name;
        Ending ending;
        qint64 size;
        qint64 read;
        int receiveBuffer;
        const char* said; // the last message, with the acknowledged count as (\d+)
    } cases[] = {
        {"reads all, then closes", readsAllAndCloses, 200000, 200000, 0, "^Bundle sent to 127\\.0\\.0\\.7$"},
        {"reads part, then closes", readsPartAndCloses, 200000, 131072, 0,
         "^Upload to 127\\.0\\.0\\.7 failed: the device reset the connection; the device's system "
         "acknowledged (\\d+) of 200000 bytes$"},
        {"closes its side at once", closesItsSideFirst, 4 << 20, 0, 16 * 1024,
         "^Upload to 127\\.0\\.0\\.7 failed: the device closed the connection before it had the whole "
         "bundle; the device's system acknowledged (\\d+) of 4194304 bytes$"},
        {"reads all and keeps the link", readsAllAndStays, 200000, 200000, 0,
         "^All 200000 bytes of the bundle were handed over for 127\\.0\\.0\\.7; the device has not yet "
         "confirmed them$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_seams.messages.clear();
        RawByteDevice peer(c.receiveBuffer);
        LinkConfig config = m_config;
        config.endpoints.byteDataPort = peer.port;
        makeLink(config);
        connectDevice();
        QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
        QSignalSpy handedOver(m_link.get(), &DeviceLink::uploadHandedOver);
        ASSERT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", writeBundle(randomBytes(int(c.size)))));
        ASSERT_TRUE(waitUntil([&] { return peer.accepted(); }));
        if (c.ending == closesItsSideFirst)
            ::shutdown(peer.connection, SHUT_WR);
        ASSERT_TRUE(waitUntil([&] { return peer.readUpTo(c.read); }));
        if (c.ending == readsAllAndStays) {
            ASSERT_TRUE(waitUntil([&] { return handedOver.size() == 1; }));
            spin(100);
            EXPECT_TRUE(ended.isEmpty());
        } else {
            if (c.ending != closesItsSideFirst) {
                // 200000 bytes fit in the two systems' buffers: all are handed over first.
                ASSERT_TRUE(waitUntil([&] { return handedOver.size() == 1; }));
                ::close(std::exchange(peer.connection, -1));
            }
            ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
            EXPECT_EQ(ended[0][1].toBool(), c.ending == readsAllAndCloses);
        }
        ASSERT_FALSE(m_seams.messages.isEmpty());
        const auto match = QRegularExpression(QString::fromLatin1(c.said)).match(m_seams.messages.last());
        ASSERT_TRUE(match.hasMatch()) << m_seams.messages.join(" | ").toStdString();
        if (match.lastCapturedIndex() == 1) {
            const qint64 acknowledged = match.captured(1).toLongLong();
            EXPECT_GE(acknowledged, c.read);
            EXPECT_LE(acknowledged, c.ending == closesItsSideFirst ? c.size - 1 : c.size);
        }
    }
}

TEST_F(Transfer, AnUploadThatCannotSendEveryAnnouncedByteResetsTheConnection)
{
    // Far more than the system's buffers take while the device reads nothing
    // (the send buffer grows to 4 MB at most, tcp_wmem), so the file is cut
    // while most of it is still unread.
    const qint64 size = 20 << 20;
    enum Cut { FileTruncated, LinkGone };
    for (Cut cut : {FileTruncated, LinkGone}) {
        SCOPED_TRACE(int(cut));
        m_seams.messages.clear();
        RawByteDevice peer;
        LinkConfig config = m_config;
        config.endpoints.byteDataPort = peer.port;
        makeLink(config);
        connectDevice();
        const QString path = writeBundle(QByteArray(size, 'b'));
        QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
        ASSERT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", path));
        ASSERT_TRUE(waitUntil([&] { return peer.accepted(); }));
        ASSERT_TRUE(waitUntil([&] {
            int pending = 0;
            return ::ioctl(peer.connection, FIONREAD, &pending) == 0 && pending > 0;
        }));
        if (cut == FileTruncated) {
            // The file is cut in place while it is sent.
            ASSERT_TRUE(QFile::resize(path, 1600 * 1024));
        } else {
            m_link.reset(); // the program ends mid-upload
        }
        ASSERT_TRUE(waitUntil([&] { return peer.ended(); }));
        EXPECT_TRUE(peer.resetSeen) << "a clean end after " << peer.received << " bytes";
        EXPECT_LT(peer.received, size);
        if (cut == LinkGone)
            continue;
        ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
        EXPECT_FALSE(ended[0][1].toBool());
        ASSERT_EQ(m_seams.messages.size(), 1);
        EXPECT_TRUE(
            m_seams.messages[0].startsWith("Upload to 127.0.0.7 failed: the bundle file became shorter"))
            << m_seams.messages[0].toStdString();
    }
}

// A bundle whose reads fail once its first piece is out, as a failing disk's would.
class FailingBundle : public QFile {
public:
    using QFile::QFile;

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        if (m_given >= uploadChunkSize) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = QFile::readData(data, qMin(maxlen, uploadChunkSize - m_given));
        m_given += qMax<qint64>(n, 0);
        return n;
    }

private:
    qint64 m_given = 0;
};

TEST_F(Transfer, ABundleThatCannotBeReadToItsEndResetsTheConnection)
{
    RawByteDevice peer;
    LinkConfig config = m_config;
    config.endpoints.byteDataPort = peer.port;
    const qint64 size = 4 * uploadChunkSize;
    auto bundle = std::make_unique<FailingBundle>(writeBundle(QByteArray(size, 'b')));
    ASSERT_TRUE(bundle->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    auto* upload = new ByteDataConnection("127.0.0.7", std::move(bundle), size, config, m_seams.seams().log);
    QPointer<ByteDataConnection> alive(upload);
    QSignalSpy failed(upload, &ByteDataConnection::sendFailed);
    upload->connectByteDataSocket();
    ASSERT_TRUE(waitUntil([&] { return peer.accepted(); }));
    ASSERT_TRUE(waitUntil([&] { return peer.ended(); }));
    EXPECT_TRUE(peer.resetSeen) << "a clean end after " << peer.received << " bytes";
    EXPECT_LT(peer.received, size);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0][0].toString().startsWith(
        QStringLiteral("the bundle file could not be read after %1 of %2 bytes (Input/output error); "
                       "the connection was reset")
            .arg(uploadChunkSize)
            .arg(size)))
        << failed[0][0].toString().toStdString();
    EXPECT_TRUE(waitUntil([&] { return alive.isNull(); })); // it deletes itself
}

TEST_F(Transfer, AnUploadThatCannotFinishIsReportedAsFailed)
{
    QTcpSocket* device = connectDevice();
    // The device resets the connection at once: far more is left than the system took.
    QObject::connect(&m_byteServer, &QTcpServer::newConnection, &m_byteServer, [&] {
        QTcpSocket* s = m_byteServer.nextPendingConnection();
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        s->abort();
        delete s;
    });
    QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
    ASSERT_TRUE(m_link->uploadBundleToDevice("127.0.0.7", writeBundle(QByteArray(32 << 20, 'b'))));
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_FALSE(ended[0][1].toBool());
    EXPECT_TRUE(m_seams.messages.value(0).startsWith("Upload to 127.0.0.7 failed: "));

    // A bundle that is gone by the time of the tap: no notice, no connection.
    ended.clear();
    m_seams.messages.clear();
    device->readAll();
    EXPECT_FALSE(m_link->uploadBundleToDevice("127.0.0.7", m_dir.filePath("gone.bundle")));
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_TRUE(m_seams.messages[0].startsWith("Cannot read " + m_dir.filePath("gone.bundle")));
    spin(50);
    EXPECT_EQ(device->bytesAvailable(), 0);
    EXPECT_EQ(ended.size(), 0);
}

} // namespace
