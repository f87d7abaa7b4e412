// The whole road of an upload against the fake device, on the program's
// fixed addresses and ports. Run only through netns-run.sh: outside a network
// namespace the probe's broadcast and the multicast requests would reach the
// real network, so the binary refuses to start there.

#include "fakedeviceprocess.h"
#include "linktestsupport.h"

#include "devicelink/devicediscovery.h"
#include "devicelink/devicelink.h"
#include "devicelink/devicerow.h"
#include "devicelink/devicesdialog.h"
#include "devicelink/devicesstore.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

bool insideTestNamespace(QString* why)
{
    if (qEnvironmentVariable("HMI_NETNS") != QLatin1String("1")) {
        *why = QStringLiteral("HMI_NETNS is not set");
        return false;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const bool loopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
        const bool down = !iface.flags().testFlag(QNetworkInterface::IsUp);
        if (!loopback && !down && !iface.name().startsWith(QLatin1String("veth"))) {
            *why = QStringLiteral("interface %1 is up").arg(iface.name());
            return false;
        }
    }
    return true;
}

LinkConfig fastConfig()
{
    LinkConfig config; // the program's endpoints, untouched
    config.delays.discoveryTick = std::chrono::milliseconds(5);
    config.delays.connectTimeout = std::chrono::milliseconds(500);
    return config;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_link = std::make_unique<DeviceLink>(m_store, m_seams.seams(&m_picker), fastConfig());
        m_window.resize(800, 700);
        m_window.show();
    }
    void TearDown() override
    {
        m_link.reset();
        m_store.flush();
    }
    std::unique_ptr<FakeDeviceProcess> startDevice(QStringList arguments)
    {
        auto device = std::make_unique<FakeDeviceProcess>(arguments);
        EXPECT_TRUE(device->waitForEvent("ready"));
        return device;
    }
    DevicesDialog* uploadBundle()
    {
        QSignalSpy ready(m_link.get(), &DeviceLink::bundleUploadReady);
        m_link->startBundleUpload(&m_window);
        EXPECT_TRUE(waitUntil([&] { return ready.size() == 1; }));
        EXPECT_TRUE(ready.value(0).value(0).toBool());
        return m_link->devicesDialog();
    }
    void waitForScanEnd(DevicesDialog* dialog)
    {
        EXPECT_TRUE(waitUntil([&] {
            m_store.flush();
            return !m_link->deviceDiscovery()->isScanning() && !dialog->isScanning();
        }));
    }
    QString writeBundle(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("Plänt ü.bundle"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void chooseAndTap(DevicesDialog* dialog, const QString& path, int row = 0)
    {
        m_picker.answers = {path};
        QTest::mouseClick(dialog->findChild<QPushButton*>("chooseBundleButton"), Qt::LeftButton);
        ASSERT_GT(dialog->rows().size(), row);
        QTest::mouseClick(dialog->rows()[row], Qt::LeftButton);
    }
    static QByteArray notice(const QString& path, qint64 n)
    {
        return (path + " is selected, length--> " + QString::number(n)).toUtf8();
    }

    QTemporaryDir m_dir;
    DevicesStore m_store;
    ScriptedPicker m_picker;
    RecordingSeams m_seams;
    std::unique_ptr<DeviceLink> m_link;
    QWidget m_window;
};

TEST_F(EndToEnd, AScanFindsTheDeviceAndATapSendsItTheNoticeAndTheBundle)
{
    auto device =
        startDevice({"--ip", "127.0.0.2", "--text", "connect", "--bytes", "listen", "--timeout", "3000"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(m_link->localIpAddress(), "127.0.0.1");
    EXPECT_EQ(m_seams.lines.mid(0, 2), (QStringList{"127.0.0.1", "[127, 0, 0, 1]"}));
    EXPECT_TRUE(m_seams.logged("serverSocket created at 127.0.0.1 port 8084"));
    EXPECT_TRUE(m_seams.logged("Start UDP listening"));

    ASSERT_TRUE(waitUntil([&] {
        m_store.flush();
        return dialog->rows().size() == 1 && m_link->textDataServer().connectionCount() == 1;
    }));
    EXPECT_EQ(dialog->rows()[0]->texts(), (QStringList{"127.0.0.2", "fake-device", "FD-1", "1.0"}));
    EXPECT_TRUE(m_seams.logged("New incomming socket-->127.0.0.2 "));
    waitForScanEnd(dialog);

    // Exactly 100 requests of the 17 bytes, multicast with a time-to-live of 1.
    ASSERT_TRUE(device->waitForEvent("request", 100));
    spin(100);
    const auto requests = device->events("request");
    EXPECT_EQ(requests.size(), 100);
    for (const QJsonObject& r : requests) {
        EXPECT_EQ(r["size"].toInt(), 17);
        EXPECT_EQ(r["data"].toString(), "wifiParamsRequest");
        EXPECT_EQ(r["ttl"].toInt(), 1);
        EXPECT_EQ(r["to"].toString(), "239.1.2.3");
        EXPECT_EQ(r["from"].toString(), "127.0.0.1");
    }
    EXPECT_TRUE(m_seams.logged("Cancel timer"));
    EXPECT_TRUE(m_seams.logged("timer end"));

    QByteArray bundle(200 * 1024, Qt::Uninitialized);
    for (char& b : bundle)
        b = char(QRandomGenerator::global()->bounded(256));
    const QString path = writeBundle(bundle);
    QPointer<DevicesDialog> open = dialog;
    chooseAndTap(dialog, path);
    EXPECT_TRUE(waitUntil([&] { return open.isNull(); }));

    ASSERT_TRUE(device->waitForEvent("text"));
    EXPECT_EQ(QByteArray::fromHex(device->events("text")[0]["hex"].toString().toLatin1()),
              notice(path, bundle.size()));
    ASSERT_TRUE(device->waitForEvent("byte-connected"));
    EXPECT_EQ(device->events("byte-connected")[0]["textBytesSoFar"].toInt(),
              notice(path, bundle.size()).size());
    ASSERT_TRUE(waitUntil([&] { return m_seams.messages.contains("Bundle sent to 127.0.0.2"); }));

    // The program never closes the byte link: the device still sees it open when it ends.
    ASSERT_TRUE(device->waitForExit(5000));
    const auto received = device->events("bytes");
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0]["size"].toInt(), bundle.size());
    EXPECT_EQ(received[0]["sha256"].toString(),
              QString::fromLatin1(QCryptographicHash::hash(bundle, QCryptographicHash::Sha256).toHex()));
    EXPECT_FALSE(received[0]["eof"].toBool());
    EXPECT_TRUE(waitUntil([&] { return m_seams.logged("textSocket was closed!"); }));
}

TEST_F(EndToEnd, AnswersAreListedByTheRules)
{
    struct Case {
        const char* mode;
        QList<QStringList> rows;
    };
    const QList<Case> cases = {
        {"short", {}},
        {"malformed", {}},
        {"repeated", {{"127.0.0.2", "fake-device", "FD-1", "1.0"}}},
        {"oversized", {{"127.0.0.2", QString(60000, 'x'), "b", "c"}}},
        {"hostile", {{"127.0.0.2", "\x1b[31mred", "<b>bold</b>\n", QString::fromLatin1("\xff\xfe")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto device = startDevice({"--answer", c.mode, "--text", "none", "--bytes", "refuse"});
        DevicesDialog* dialog = uploadBundle();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(device->waitForEvent("answered"));
        waitForScanEnd(dialog);
        spin(50);
        m_store.flush();
        QList<QStringList> rows;
        for (DeviceRow* row : dialog->rows())
            rows.append(row->texts());
        EXPECT_EQ(rows, c.rows);
        QTest::mouseClick(dialog->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    }
}

TEST_F(EndToEnd, ADeviceThatRefusesOrStallsTheByteLinkGetsOnlyTheNotice)
{
    for (const char* mode : {"refuse", "stall"}) {
        SCOPED_TRACE(mode);
        m_seams.lines.clear();
        auto device = startDevice({"--text", "connect", "--bytes", mode});
        DevicesDialog* dialog = uploadBundle();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(waitUntil([&] {
            m_store.flush();
            return dialog->rows().size() == 1 && m_link->textDataServer().connectionCount() == 1;
        }));
        QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
        const QString path = writeBundle("bundle bytes");
        QElapsedTimer clock;
        clock.start();
        chooseAndTap(dialog, path);
        ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
        EXPECT_FALSE(ended[0][1].toBool());
        if (QByteArray(mode) == "stall") {
            EXPECT_GE(clock.elapsed(), 450);
        }
        EXPECT_TRUE(m_seams.loggedStart("byteDataSocketConnect to server attempt fault!! "));
        ASSERT_TRUE(device->waitForEvent("text"));
        EXPECT_EQ(QByteArray::fromHex(device->events("text")[0]["hex"].toString().toLatin1()),
                  notice(path, 12));
        EXPECT_TRUE(device->events("byte-connected").isEmpty());
        // End this scan and close its sockets before the next device starts.
        m_link->renewDiscovery();
    }
}

TEST_F(EndToEnd, TheTextLinkKeepsSplitCharactersAndTheLatestConnection)
{
    {
        auto device = startDevice({"--text", "split", "--bytes", "refuse"});
        DevicesDialog* dialog = uploadBundle();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(waitUntil([&] { return m_seams.loggedStart("textDataEvent--> \u00e9"); }));
        EXPECT_TRUE(m_seams.logged("textDataEvent--> caf"));
        EXPECT_TRUE(m_seams.logged("textDataEvent--> \u00e9 ok"));
        waitForScanEnd(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    }
    m_link->textDataServer().destroyConnections();
    m_seams.lines.clear();
    auto device = startDevice({"--text", "reconnect", "--bytes", "listen"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(device->waitForEvent("text-connected", 2));
    ASSERT_TRUE(waitUntil([&] { return m_seams.lines.count("New incomming socket-->127.0.0.2 ") == 2; }));
    EXPECT_EQ(m_link->textDataServer().connectionCount(), 1);
    waitForScanEnd(dialog);
    const QString path = writeBundle("abc");
    chooseAndTap(dialog, path);
    ASSERT_TRUE(device->waitForEvent("text"));
    spin(50);
    const auto texts = device->events("text");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]["conn"].toInt(), 2);
}

TEST_F(EndToEnd, ScanDropsTheDevicesTextConnection)
{
    auto device = startDevice({"--text", "connect", "--bytes", "refuse"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(device->waitForEvent("text-connected"));
    waitForScanEnd(dialog);
    QTest::mouseClick(dialog->findChild<QToolButton*>("scanButton"), Qt::LeftButton);
    ASSERT_TRUE(device->waitForEvent("text-closed"));
    EXPECT_EQ(device->events("text-closed")[0]["conn"].toInt(), 1);
    waitForScanEnd(dialog);
    // Devices found before come back with the first answer of the new scan:
    // this fake answers once, so the list stays empty.
    EXPECT_TRUE(dialog->rows().isEmpty());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString why;
    if (!insideTestNamespace(&why)) {
        std::fprintf(stderr,
                     "refusing to run: this test sends broadcast and multicast on the program's real ports; "
                     "run it through netns-run.sh (%s)\n",
                     qPrintable(why));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
