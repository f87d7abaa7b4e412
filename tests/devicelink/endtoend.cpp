// The whole road of an upload against the fake device, on the program's
// fixed addresses, ports and delays: nothing is shortened, so a scan takes
// its full 10.1 s and a stalled device its 3 s. Run only through
// netns-run.sh: outside a network namespace the probe's broadcast and the
// multicast requests would reach the real network, so the binary refuses to
// start there.

#include "fakedeviceprocess.h"
#include "linktestsupport.h"
#include "testnamespace.h"

#include "support/processortime.h"

#include "devicelink/devicediscovery.h"
#include "devicelink/devicelink.h"
#include "devicelink/devicerow.h"
#include "devicelink/devicesdialog.h"
#include "devicelink/devicesstore.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds on the clock that the fake device prints as "mono".
qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

QByteArray randomBytes(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

#if defined(__SANITIZE_ADDRESS__)
#define HMI_E2E_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HMI_E2E_ASAN 1
#endif
#endif

// How late the program may be on a loaded machine. A tick late by less than a
// tick is made up by the next one; a longer pause drops the ticks it covers,
// so every later request comes that much later and the scan stretches by the
// pauses. A loaded machine gives this process a small share of a core, and a
// burst of work takes that much longer: the flood's rows cost 60 ms of
// processor time in the ordinary build and 750 ms under the sanitizers, which
// with eight busy loops and other builds beside (load 28 on 8 cores)
// stretched a scan by 11 s. The faults this guards against stretch a scan by
// 14 s and more in the ordinary build and leave the list empty for 8 s and
// more; they are the program's own work, bounded in processor time below,
// which no load stretches.
#ifdef HMI_E2E_ASAN
constexpr qint64 lateSlackMs = 20000;
#else
constexpr qint64 lateSlackMs = 3000;
#endif
// How early: only the first request's own lateness makes the later ones look
// early against it, and the pauses above never make anything come sooner.
#ifdef HMI_E2E_ASAN
constexpr qint64 earlySlackMs = 5000;
#else
constexpr qint64 earlySlackMs = 3000;
#endif
// Processor time the program may spend on a flood's burst: ample for the
// table's 256 rows, far below what copying the table per answer and
// rebuilding every row per device took.
constexpr qint64 burstProcessorMs = 5000;

qint64 monoOf(const QJsonObject& event)
{
    return qint64(event["mono"].toDouble());
}

// The 100 requests of one scan keep the 100 ms beat, measured against the
// first of them (never against the test's own start, which a busy machine
// delays). Returns the first request's time.
qint64 expectOnTheBeat(const QList<QJsonObject>& requests)
{
    EXPECT_EQ(requests.size(), 100);
    if (requests.isEmpty())
        return 0;
    const qint64 first = monoOf(requests.first());
    qint64 widest = 0;
    for (qsizetype i = 1; i < requests.size(); ++i) {
        const qint64 gap = monoOf(requests[i]) - monoOf(requests[i - 1]);
        const qint64 since = monoOf(requests[i]) - first;
        widest = qMax(widest, gap);
        EXPECT_LE(gap, 100 + lateSlackMs) << "request " << i + 1;
        EXPECT_GE(since, 100 * i - earlySlackMs) << "request " << i + 1;
        EXPECT_LE(since, 100 * i + lateSlackMs) << "request " << i + 1;
    }
    const qint64 span = monoOf(requests.last()) - first;
    std::printf("requests 1 to %lld: %lld ms (99 gaps of 100 ms: 9900), widest gap %lld ms\n",
                (long long)requests.size(), (long long)span, (long long)widest);
    return first;
}

// Milliseconds this thread has waited for a processor while ready to run
// (on a busy machine it explains a late request), or -1.
qint64 processorWaitMs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 waited = stat.readAll().split(' ').value(1).trimmed().toLongLong(&ok);
    return ok ? waited / 1000000 : -1;
}

// How far behind the beat of the first request the program's own work may
// put a later one: a few turns of the loop. A tick late by less than a tick
// is made up by the next, so only a turn longer than a tick makes the later
// requests late. Building the rows of a whole burst in one turn put them
// 0.3 s behind and more (0.8 s and more under the sanitizers).
#ifdef HMI_E2E_ASAN
constexpr qint64 ownLateMs = 400;
#else
constexpr qint64 ownLateMs = 150;
#endif

void expectNoneHeldUp(const QList<QJsonObject>& requests, qint64 waitedMs)
{
    ASSERT_FALSE(requests.isEmpty());
    const qint64 first = monoOf(requests.first());
    qint64 latest = 0;
    for (qsizetype i = 1; i < requests.size(); ++i) {
        const qint64 late = monoOf(requests[i]) - first - 100 * i;
        latest = qMax(latest, late);
        EXPECT_GE(late, -100 - 20) << "request " << i + 1;
        // Time spent waiting for a processor is the machine's load, not the program's work.
        EXPECT_LE(late, ownLateMs + qMax<qint64>(0, waitedMs)) << "request " << i + 1;
    }
    std::printf(
        "latest request %lld ms behind the beat of the first; %lld ms spent waiting for a processor\n",
        (long long)latest, (long long)waitedMs);
}

// Resident memory of this process.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * 4096;
}

QByteArray textOf(const QJsonObject& event)
{
    return QByteArray::fromHex(event["hex"].toString().toLatin1());
}

class EndToEnd : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The program's own endpoints and delays, untouched.
        LinkSeams seams = m_seams.seams(&m_picker);
        // The scan's timer starts right after this line.
        seams.log = [this, log = seams.log](const QString& line) {
            if (line == QLatin1String("Start UDP listening"))
                m_scanStart = monotonicMs();
            log(line);
        };
        m_link = std::make_unique<DeviceLink>(m_store, std::move(seams), LinkConfig{});
        m_store.subscribe(&m_window, [this](const auto& state) {
            if (dynamic_cast<const ScanEndedState*>(state.get()))
                m_scanEnds.append(monotonicMs());
            if (dynamic_cast<const DevicesFoundState*>(state.get()))
                ++m_answerStates;
        });
        m_scanEnds.clear();
        m_answerStates = 0;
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
        // Its lifetime only ends a device a test forgot: each test ends its own.
        auto device = std::make_unique<FakeDeviceProcess>(arguments << "--timeout"
                                                                    << "300000");
        EXPECT_TRUE(device->waitForEvent("ready"));
        return device;
    }
    // Upload bundle: the probe (up to its 500 ms idle time), then the scan.
    DevicesDialog* uploadBundle()
    {
        QSignalSpy ready(m_link.get(), &DeviceLink::bundleUploadReady);
        m_link->startBundleUpload(&m_window);
        EXPECT_TRUE(waitUntil([&] { return ready.size() == 1; }));
        EXPECT_TRUE(ready.value(0).value(0).toBool());
        return m_link->devicesDialog();
    }
    bool waitForRows(DevicesDialog* dialog, int rows, int textConnections = 0, int ms = eventWaitMs)
    {
        return waitUntil(
            [&] {
                m_store.flush();
                return dialog->rows().size() == rows &&
                       m_link->textDataServer().connectionCount() == textConnections;
            },
            ms);
    }
    // The scan's own length is checked against its requests, not here: this
    // only ends a hang, past the longest scan a busy machine makes.
    void waitForScanEnd(DevicesDialog* dialog)
    {
        ASSERT_TRUE(waitUntil(
            [&] {
                m_store.flush();
                return !m_link->deviceDiscovery()->isScanning() && !dialog->isScanning();
            },
            int(10000 + lateSlackMs + eventWaitMs)));
    }
    QString writeBundle(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("Plänt ü.bundle"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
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
    QWidget m_window;
    std::unique_ptr<DeviceLink> m_link;
    qint64 m_scanStart = 0;
    QList<qint64> m_scanEnds;
    int m_answerStates = 0;
};

// One test suite per namespace (see CMakeLists.txt), so that they run side by side.
using E2EScan = EndToEnd;
using E2EAnswers = EndToEnd;
using E2ELinks = EndToEnd;
using E2EFlood = EndToEnd;

TEST_F(E2EScan, OneHundredRequestsATenthOfASecondApartThenRescanAndUpload)
{
    const QByteArray bundle = randomBytes(200 * 1024);
    auto device = startDevice({"--ip", "10.77.0.2", "--text", "connect", "--bytes", "listen", "--rejoin",
                               "yes", "--expect-size", QString::number(bundle.size())});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(m_link->localIpAddress(), "10.77.0.1");
    EXPECT_EQ(m_seams.lines.mid(0, 2), (QStringList{"10.77.0.1", "[10, 77, 0, 1]"}));
    EXPECT_TRUE(m_seams.logged("serverSocket created at 10.77.0.1 port 8084"));
    EXPECT_TRUE(m_seams.logged("Start UDP listening"));
    ASSERT_TRUE(waitForRows(dialog, 1, 1));
    EXPECT_EQ(dialog->rows()[0]->texts(), (QStringList{"10.77.0.2", "fake-device", "FD-1", "1.0"}));
    EXPECT_TRUE(m_seams.logged("New incomming socket-->10.77.0.2 "));
    EXPECT_TRUE(dialog->isScanning());

    // The scan runs its full length.
    waitForScanEnd(dialog);
    ASSERT_TRUE(device->waitForEvent("request", 100));
    const auto requests = device->events("request");
    ASSERT_EQ(requests.size(), 100);
    for (const QJsonObject& r : requests) {
        EXPECT_EQ(r["size"].toInt(), 17);
        EXPECT_EQ(r["data"].toString(), "wifiParamsRequest");
        EXPECT_EQ(r["ttl"].toInt(), 1);
        EXPECT_EQ(r["to"].toString(), "239.1.2.3");
        EXPECT_EQ(r["from"].toString(), "10.77.0.1");
    }
    const qint64 first = expectOnTheBeat(requests);
    ASSERT_EQ(m_scanEnds.size(), 1);
    // The scan ends one tick after the last request, 10 s after the first.
    const qint64 last = monoOf(requests.last());
    EXPECT_GE(m_scanEnds[0] - first, 100 * 100 - earlySlackMs);
    EXPECT_LE(m_scanEnds[0] - first, 100 * 100 + lateSlackMs);
    EXPECT_LE(m_scanEnds[0] - last, 100 + lateSlackMs);
    std::printf("request 1 at %lld ms after the scan start (the program's log line), scan end %lld ms after "
                "request 1\n",
                (long long)(first - m_scanStart), (long long)(m_scanEnds[0] - first));
    EXPECT_TRUE(m_seams.logged("Cancel timer"));
    EXPECT_TRUE(m_seams.logged("timer end"));
    EXPECT_EQ(dialog->rows().size(), 1);

    // Scan: the table starts empty and the device's text link is dropped;
    // the device answers the new scan and connects again.
    QTest::mouseClick(dialog->findChild<QToolButton*>("scanButton"), Qt::LeftButton);
    m_store.flush();
    EXPECT_TRUE(dialog->rows().isEmpty());
    EXPECT_TRUE(dialog->isScanning());
    ASSERT_TRUE(device->waitForEvent("text-closed"));
    EXPECT_EQ(device->events("text-closed")[0]["conn"].toInt(), 1);
    ASSERT_TRUE(device->waitForEvent("text-connected", 2));
    ASSERT_TRUE(waitForRows(dialog, 1, 1));

    // A tap: the notice first and byte-exact, then the bundle on port 8088.
    const QString path = writeBundle(bundle);
    QPointer<DevicesDialog> open = dialog;
    chooseAndTap(dialog, path);
    EXPECT_TRUE(waitUntil([&] { return open.isNull(); }));
    ASSERT_TRUE(device->waitForEvent("text"));
    const auto texts = device->events("text");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]["conn"].toInt(), 2);
    EXPECT_EQ(textOf(texts[0]), notice(path, bundle.size()));
    ASSERT_TRUE(device->waitForEvent("byte-connected"));
    EXPECT_EQ(device->events("byte-connected")[0]["textBytesSoFar"].toInt(),
              notice(path, bundle.size()).size());
    ASSERT_TRUE(waitUntil([&] { return m_seams.messages.contains("Bundle sent to 10.77.0.2"); }));
    ASSERT_TRUE(device->waitForEvent("bytes"));
    const QJsonObject received = device->events("bytes")[0];
    EXPECT_EQ(received["size"].toInt(), bundle.size());
    EXPECT_EQ(received["sha256"].toString(), sha256Hex(bundle));
    // The program never closes the byte link: the device closes it, and the program notices.
    EXPECT_FALSE(received["eof"].toBool());
    EXPECT_TRUE(waitUntil([&] { return m_seams.logged("textSocket was closed!"); }));
    EXPECT_TRUE(device->events("byte-extra-connection").isEmpty());
}

// Any host can answer: a burst of distinct answers fills the table to its cap
// and no further, the dialog lists the first within a tick, the requests keep
// their beat and the memory stays put.
void floodOfAnswers(EndToEnd& test, int count)
{
    auto flood = test.startDevice({"--ip", "10.77.0.3", "--answer", "flood", "--count",
                                   QString::number(count), "--text", "none", "--bytes", "refuse"});
    const qint64 memoryBefore = residentBytes();
    const qint64 waitBefore = processorWaitMs();
    DevicesDialog* dialog = test.uploadBundle();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(flood->waitForEvent("flooded"));
    const qint64 processorAtBurst = processorMs();
    const QJsonObject burst = flood->events("flooded")[0];
    EXPECT_EQ(burst["count"].toInt(), count);
    // Nothing here flushes the store: the program's own loop has to keep up.
    qint64 firstRowAt = 0;
    ASSERT_TRUE(waitUntil([&] {
        firstRowAt = monotonicMs();
        return !dialog->rows().isEmpty();
    }));
    const qint64 firstRowAfter = firstRowAt - qint64(burst["firstMono"].toDouble());
    DeviceDiscovery* discovery = test.m_link->deviceDiscovery();
    qint64 allRowsAt = 0;
    ASSERT_TRUE(waitUntil([&] {
        allRowsAt = monotonicMs();
        return discovery->table().isFull() && dialog->rows().size() == deviceTableCap;
    }));
    const qint64 allRowsAfter = allRowsAt - qint64(burst["lastMono"].toDouble());
    const qint64 processorForBurst = processorMs() - processorAtBurst;
    EXPECT_LE(firstRowAfter, 100 + lateSlackMs);
    EXPECT_LE(allRowsAfter, 2 * 100 + lateSlackMs);
    EXPECT_LE(processorForBurst, burstProcessorMs);
    test.waitForScanEnd(dialog);
    ASSERT_TRUE(flood->waitForEvent("request", 100));
    expectOnTheBeat(flood->events("request"));
    expectNoneHeldUp(flood->events("request"), processorWaitMs() - waitBefore);
    EXPECT_EQ(discovery->table().size(), deviceTableCap);
    EXPECT_EQ(dialog->rows().size(), deviceTableCap);
    const qint64 grown = residentBytes() - memoryBefore;
#ifdef HMI_E2E_ASAN
    // The sanitizer keeps freed blocks in quarantine (256 MB), so resident
    // memory says nothing of what the program holds; the ordinary run checks it.
    std::printf("memory bound not checked under the sanitizers\n");
#else
    EXPECT_LT(grown, 48ll << 20);
#endif
    std::printf(
        "flood of %d answers: %d table entries and rows; first row %lld ms after the first answer, all "
        "rows %lld ms after the last, taking %lld ms of processor time; resident memory grew by %.1f MB\n",
        count, int(discovery->table().size()), (long long)firstRowAfter, (long long)allRowsAfter,
        (long long)processorForBurst, double(grown) / (1 << 20));
}

TEST_F(E2EFlood, ThreeHundredAnswersInOneBurst)
{
    floodOfAnswers(*this, 300);
}

TEST_F(E2EFlood, TwoThousandAnswersInOneBurst)
{
    floodOfAnswers(*this, 2000);
}

TEST_F(E2EAnswers, AnswersAreListedByTheRules)
{
    // One device per kind of answer, all heard in one scan.
    struct Device {
        const char* ip;
        const char* mode;
        QStringList row; // empty: not listed
        int answerStates;
    };
    const QString huge(60000, 'x');
    const QList<Device> devices = {
        {"10.77.0.2", "good", {"10.77.0.2", "fake-device", "FD-1", "1.0"}, 1},
        {"10.77.0.3", "short", {}, 0},
        {"10.77.0.4", "repeated", {"10.77.0.4", "fake-device", "FD-1", "1.0"}, 2},
        {"10.77.0.5", "extra", {"10.77.0.5", "a", "b", "c"}, 1},
        {"10.77.0.6", "hostname", {}, 1},
        {"10.77.0.7", "zero", {}, 1},
        {"10.77.0.8", "oversized", {"10.77.0.8", huge, "b", "c"}, 1},
        {"10.77.0.9", "malformed", {}, 4},
        {"10.77.0.10",
         "hostile",
         {"10.77.0.10", "\x1b[31mred", "<b>bold</b>\n", QString::fromLatin1("\xff\xfe")},
         1},
        {"10.77.0.11",
         "markup",
         {"10.77.0.11", "<b>bold</b>", "<font size=7>big</font>", "<img src=\"/tmp/hmi-e2e-missing.png\">"},
         1},
        // Loopback, this host (10.77.0.1) and the subnet's broadcast: none is a device.
        {"10.77.0.12", "local", {}, 4},
    };
    std::vector<std::unique_ptr<FakeDeviceProcess>> fakes;
    int answerStates = 0;
    QMap<QString, QStringList> expected;
    for (const Device& d : devices) {
        fakes.push_back(
            startDevice({"--ip", d.ip, "--answer", d.mode, "--text", "none", "--bytes", "refuse"}));
        answerStates += d.answerStates;
        if (!d.row.isEmpty())
            expected.insert(d.ip, d.row);
    }
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    for (auto& fake : fakes)
        ASSERT_TRUE(fake->waitForEvent("answered"));
    waitForScanEnd(dialog);
    ASSERT_TRUE(waitUntil(
        [&] { return m_answerStates >= answerStates && dialog->rows().size() == expected.size(); }));
    QMap<QString, QStringList> rows;
    for (DeviceRow* row : dialog->rows())
        rows.insert(row->texts()[0], row->texts());
    EXPECT_EQ(rows.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(rows.value(it.key()), it.value());
    }
    // What a device sends is shown as it is, also where Qt would take it for
    // markup: the tooltip reads literally, and names no image to load.
    for (DeviceRow* row : dialog->rows()) {
        SCOPED_TRACE(row->texts()[0].toStdString());
        QTextDocument tip;
        tip.setHtml(row->toolTip());
        EXPECT_EQ(tip.toPlainText(), row->accessibleName());
        EXPECT_FALSE(tip.toHtml().contains("<img")) << row->toolTip().left(200).toStdString();
        if (row->texts()[0] == "10.77.0.11") {
            EXPECT_EQ(row->accessibleName(), "10.77.0.11, <b>bold</b>, <font size=7>big</font>, "
                                             "<img src=\"/tmp/hmi-e2e-missing.png\">");
        }
    }
    // Every answer of four fields or more made a state, a short one none.
    EXPECT_EQ(m_answerStates, answerStates);
    // Each device heard the whole scan.
    for (auto& fake : fakes)
        EXPECT_EQ(fake->events("request").size(), 100);
}

TEST_F(E2ELinks, ARefusedByteLinkIsReportedAndGetsNothing)
{
    auto device = startDevice({"--text", "connect", "--bytes", "refuse"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitForRows(dialog, 1, 1));
    QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
    const QString path = writeBundle("bundle bytes");
    chooseAndTap(dialog, path);
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_FALSE(ended[0][1].toBool());
    // Ended by the refusal itself, not by the 3 s time-out (which a busy
    // machine's clock cannot tell apart from a late refusal).
    EXPECT_TRUE(m_seams.logged("byteDataSocketConnect to server attempt fault!! Connection refused"));
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_EQ(m_seams.messages[0], "Upload to 10.77.0.2 failed: Connection refused");
    ASSERT_TRUE(device->waitForEvent("text"));
    EXPECT_EQ(textOf(device->events("text")[0]), notice(path, 12));
    EXPECT_TRUE(device->events("byte-connected").isEmpty());
}

TEST_F(E2ELinks, AStalledByteLinkTimesOutAfterThreeSecondsAndGetsNothing)
{
    auto device = startDevice({"--text", "connect", "--bytes", "stall"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitForRows(dialog, 1, 1));
    QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
    const QString path = writeBundle("bundle bytes");
    const qint64 tapped = monotonicMs();
    chooseAndTap(dialog, path);
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    const qint64 took = monotonicMs() - tapped;
    EXPECT_GE(took, 2950);
    EXPECT_LE(took, 3000 + lateSlackMs); // a loaded machine wakes late, never early
    EXPECT_FALSE(ended[0][1].toBool());
    EXPECT_TRUE(
        m_seams.logged("byteDataSocketConnect to server attempt fault!! connection timed out after 3000 ms"));
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_EQ(m_seams.messages[0], "Upload to 10.77.0.2 failed: connection timed out after 3000 ms");
    ASSERT_TRUE(device->waitForEvent("text"));
    EXPECT_EQ(textOf(device->events("text")[0]), notice(path, 12));
    EXPECT_TRUE(device->events("byte-connected").isEmpty());
}

TEST_F(E2ELinks, ASecondTextConnectionReplacesTheFirst)
{
    auto device = startDevice({"--text", "reconnect", "--bytes", "listen", "--expect-size", "3"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(device->waitForEvent("text-connected", 2));
    ASSERT_TRUE(waitUntil([&] { return m_seams.lines.count("New incomming socket-->10.77.0.2 ") == 2; }));
    // The program closes the first connection and keeps the second.
    ASSERT_TRUE(device->waitForEvent("text-closed"));
    EXPECT_EQ(device->events("text-closed")[0]["conn"].toInt(), 1);
    ASSERT_TRUE(waitForRows(dialog, 1, 1));
    const QString path = writeBundle("abc");
    chooseAndTap(dialog, path);
    ASSERT_TRUE(device->waitForEvent("bytes"));
    spin(50);
    const auto texts = device->events("text");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]["conn"].toInt(), 2);
    EXPECT_EQ(textOf(texts[0]), notice(path, 3));
    EXPECT_EQ(device->events("bytes")[0]["sha256"].toString(), sha256Hex("abc"));
}

TEST_F(E2ELinks, AnUploadCutShortSaysHowManyBytesGotThrough)
{
    // Far more than the system's buffers hold, so the device's close comes first.
    const qint64 size = 48 << 20;
    auto device = startDevice({"--text", "connect", "--bytes", "listen", "--expect-size", "1048576"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitForRows(dialog, 1, 1));
    QSignalSpy ended(m_link.get(), &DeviceLink::uploadEnded);
    chooseAndTap(dialog, writeBundle(QByteArray(size, 'b')));
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_FALSE(ended[0][1].toBool());
    ASSERT_EQ(m_seams.messages.size(), 1);
    // Closed with bytes unread, the device's end is a reset.
    const QRegularExpression said(QStringLiteral("^Upload to 10\\.77\\.0\\.2 failed: the device reset the "
                                                 "connection; the device's system acknowledged (\\d+) of "
                                                 "%1 bytes$")
                                      .arg(size));
    const auto match = said.match(m_seams.messages[0]);
    ASSERT_TRUE(match.hasMatch()) << m_seams.messages[0].toStdString();
    const qint64 through = match.captured(1).toLongLong();
    EXPECT_GE(through, 1 << 20);
    EXPECT_LT(through, size);
    ASSERT_TRUE(device->waitForEvent("bytes"));
    EXPECT_GE(device->events("bytes")[0]["size"].toInt(), 1 << 20);
}

TEST_F(E2ELinks, ADeviceGetsItsTextConnectionWhileOthersHoldAllTheRest)
{
    // 32 connections from hosts that are no devices fill the server first.
    ASSERT_TRUE(m_link->textDataServer().startTextDataServer("10.77.0.1"));
    std::vector<std::unique_ptr<QTcpSocket>> others;
    for (int i = 0; i < textDataConnectionCap; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        ASSERT_TRUE(socket->bind(QHostAddress(QStringLiteral("10.77.0.%1").arg(100 + i)), 0));
        socket->connectToHost(QHostAddress("10.77.0.1"), 8084);
        others.push_back(std::move(socket));
    }
    ASSERT_TRUE(
        waitUntil([&] { return m_link->textDataServer().connectionCount() == textDataConnectionCap; }));
    auto device = startDevice({"--text", "connect", "--bytes", "listen", "--expect-size", "3"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    // The others keep the count at the cap: the wait is for the device's own connection.
    ASSERT_TRUE(waitUntil([&] {
        m_store.flush();
        return dialog->rows().size() == 1 && m_link->textDataServer().connectionFor("10.77.0.2");
    }));
    EXPECT_EQ(m_link->textDataServer().connectionCount(), textDataConnectionCap);
    // The oldest of the others made room; the rest are held.
    EXPECT_TRUE(waitUntil([&] { return others[0]->state() == QAbstractSocket::UnconnectedState; }));
    for (size_t i = 1; i < others.size(); ++i)
        EXPECT_EQ(others[i]->state(), QAbstractSocket::ConnectedState) << i;
    const QString path = writeBundle("abc");
    chooseAndTap(dialog, path);
    ASSERT_TRUE(device->waitForEvent("bytes"));
    EXPECT_EQ(textOf(device->events("text")[0]), notice(path, 3));
    EXPECT_EQ(device->events("bytes")[0]["sha256"].toString(), sha256Hex("abc"));
    EXPECT_TRUE(device->events("text-closed").isEmpty());
}

TEST_F(E2ELinks, ACharacterSplitAcrossSegmentsIsLoggedWhole)
{
    auto device = startDevice({"--text", "split", "--bytes", "refuse"});
    DevicesDialog* dialog = uploadBundle();
    ASSERT_TRUE(dialog);
    // The rest goes once the program has read the first piece, so that the
    // two reach it apart however late a busy machine lets it read.
    ASSERT_TRUE(waitUntil([&] { return m_seams.logged("textDataEvent--> caf"); }));
    device->tell("rest");
    ASSERT_TRUE(waitUntil([&] { return m_seams.loggedStart("textDataEvent--> \u00e9"); }));
    EXPECT_TRUE(m_seams.logged("textDataEvent--> \u00e9 ok"));
    for (const QString& line : m_seams.lines)
        EXPECT_FALSE(line.contains(QChar(0xfffd))) << line.toStdString();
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
