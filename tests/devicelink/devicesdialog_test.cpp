/*
 * Drives DevicesDialog and the bundle-upload flow against real loopback sockets. The fixture binds
 * a UDP request sink and a TCP byte server on ephemeral ports, points a loopback LinkConfig at
 * them, and builds a DeviceLink with recording seams and a scripted file picker. Tests feed scan
 * events through DevicesStore and check the dialog's rows, busy indicator, texts and accessible
 * names. They also tap rows to see the notice go to the text-data server and the bundle go to the
 * byte server. UploadBundleFlow opens the dialog through startBundleUpload over a real window to
 * check its ways out, its focus chain and how focus is drawn on a dark palette.
 */
#include "linktestsupport.h"

#include "devicelink/busyindicator.h"
#include "devicelink/devicediscovery.h"
#include "devicelink/devicelink.h"
#include "devicelink/devicerow.h"
#include "devicelink/devicesdialog.h"
#include "devicelink/devicesstore.h"
#include "uikit/dialogoverlay.h"

#include "support/contrast.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<DeviceTable> tableOf(std::initializer_list<std::pair<QString, DiscoveredDevice>> entries)
{
    // Entries go in list order; a repeated address keeps its first device.
    auto table = std::make_shared<DeviceTable>();
    for (const auto& [address, device] : entries)
        table->insertIfAbsent(address, device);
    return table;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Port 0 lets the system pick a free port, and the config is built only after binding so
        // it can carry the ports actually taken.
        ASSERT_TRUE(m_requestSink.bind(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(m_byteServer.listen(QHostAddress("127.0.0.7"), 0));
        m_config = loopbackConfig(m_requestSink.localPort());
        m_config.endpoints.byteDataPort = m_byteServer.serverPort();
        m_link = std::make_unique<DeviceLink>(m_store, m_seams.seams(&m_picker), m_config);
        m_window.resize(800, 700);
    }
    DevicesDialog* openDialog()
    {
        // Replaces any dialog opened earlier in the same test.
        m_dialog = std::make_unique<DevicesDialog>(*m_link, m_link->deviceDiscovery());
        m_dialog->show();
        return m_dialog.get();
    }
    void addState(DevicesEvent event)
    {
        m_store.add(std::move(event));
        // Flushed at once, so the dialog has reacted before the next check.
        m_store.flush();
    }
    QString writeBundle(int size, const QString& name = QStringLiteral("Plant.bundle"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Truncate lets a second bundle of the same name replace the first; the content is size
        // bytes of 'z'.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(size, 'z'));
        return path;
    }
    template <class W> W* child(QWidget* parent, const QString& name)
    {
        auto* w = parent->findChild<W*>(name);
        // A missing child is recorded as a failure, and null is returned.
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QLabel* labelWithText(QWidget* parent, const QString& text)
    {
        // Returns the first label whose text matches exactly, or null.
        for (QLabel* label : parent->findChildren<QLabel*>()) {
            if (label->text() == text)
                return label;
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
    QUdpSocket m_requestSink;
    QTcpServer m_byteServer;
    LinkConfig m_config;
    DevicesStore m_store;
    ScriptedPicker m_picker;
    RecordingSeams m_seams;
    // Members are destroyed in reverse order. The dialog, declared last, goes first, before the
    // link it was built from, and the link goes before the store, picker and seams it uses.
    std::unique_ptr<DeviceLink> m_link;
    QWidget m_window;
    std::unique_ptr<DevicesDialog> m_dialog;
};

TEST_F(DialogTest, ItCarriesItsTextsSizesAndNames)
{
    DevicesDialog* dialog = openDialog();
    // Fixed sizes and pixel font sizes. The button text is compared exactly as the dialog sets it.
    EXPECT_EQ(dialog->size(), QSize(500, 500));
    QLabel* title = labelWithText(dialog, "Devices in environment");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font().pixelSize(), 20);
    QLabel* scan = labelWithText(dialog, "Scan");
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->font().pixelSize(), 14);
    auto* choose = child<QPushButton>(dialog, "chooseBundleButton");
    EXPECT_EQ(choose->text(), "Select the budle file");
    EXPECT_FALSE(choose->icon().isNull());
    EXPECT_EQ(child<QPushButton>(dialog, "closeButton")->text(), "Close");
    EXPECT_EQ(child<QWidget>(dialog, "deviceList")->size(), QSize(500, 290));
    EXPECT_EQ(child<BusyIndicator>(dialog, "busyIndicator")->size(), QSize(35, 35));

    // Assistive tools: the dialog role with its title, and every control named.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_TRUE(access);
    EXPECT_EQ(access->role(), QAccessible::Dialog);
    EXPECT_EQ(access->text(QAccessible::Name), "Devices in environment");
    // Every button of the dialog needs a non-empty accessible name.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    EXPECT_EQ(child<QToolButton>(dialog, "scanButton")->accessibleName(), "Scan");
}

TEST_F(DialogTest, RowsAndTheBusyIndicatorFollowTheStates)
{
    DevicesDialog* dialog = openDialog();
    auto* busy = child<BusyIndicator>(dialog, "busyIndicator");
    auto* scanButton = child<QToolButton>(dialog, "scanButton");
    // Scanning shows and spins the busy indicator and hides the Scan button, and the reverse holds
    // when scanning stops.
    auto expectScanning = [&](bool scanning) {
        EXPECT_EQ(dialog->isScanning(), scanning);
        EXPECT_EQ(busy->isVisible(), scanning);
        EXPECT_EQ(busy->isSpinning(), scanning);
        EXPECT_EQ(scanButton->isVisible(), !scanning);
    };
    expectScanning(false);
    EXPECT_TRUE(dialog->rows().isEmpty());

    addState(ScanStartedEvent{});
    expectScanning(true);
    const auto two = tableOf({{"192.168.1.20", {"a", "b", "c"}}, {"192.168.1.9", {"d", "e", "f"}}});
    addState(DeviceAnsweredEvent{two});
    ASSERT_EQ(dialog->rows().size(), 2);
    // Rows are named by their index and show the address followed by the three device fields; the
    // accessible name joins them with ", ".
    EXPECT_EQ(dialog->rows()[0]->objectName(), "0");
    EXPECT_EQ(dialog->rows()[0]->texts(), (QStringList{"192.168.1.20", "a", "b", "c"}));
    EXPECT_EQ(dialog->rows()[1]->objectName(), "1");
    EXPECT_EQ(dialog->rows()[1]->texts(), (QStringList{"192.168.1.9", "d", "e", "f"}));
    EXPECT_EQ(dialog->rows()[0]->accessibleName(), "192.168.1.20, a, b, c");

    addState(ScanEndedEvent{});
    expectScanning(false);
    EXPECT_EQ(dialog->addresses(), (QStringList{"192.168.1.20", "192.168.1.9"}));
    // Choosing a bundle and ending a scan keep the rows; only a new scan clears them.
    addState(BundleFileChosenEvent{});
    EXPECT_EQ(dialog->rows().size(), 2);
    addState(ScanStartedEvent{});
    expectScanning(true);
    EXPECT_TRUE(dialog->rows().isEmpty());
    addState(DeviceAnsweredEvent{two});
    EXPECT_EQ(dialog->rows().size(), 2);
    addState(ScanEndedEvent{});
    EXPECT_EQ(dialog->rows().size(), 2);
}

TEST_F(DialogTest, AFloodOfAnswersAppendsRowsOnceATickAndKeepsTheRowsShown)
{
    // The link is rebuilt with the slower tick before the dialog opens, because openDialog reads
    // m_link.
    m_config.delays.discoveryTick = std::chrono::milliseconds(200);
    m_link = std::make_unique<DeviceLink>(m_store, m_seams.seams(&m_picker), m_config);
    DevicesDialog* dialog = openDialog();
    addState(ScanStartedEvent{});
    auto table = std::make_shared<DeviceTable>();
    table->insertIfAbsent("10.78.0.1", {"a", "b", "c"});
    addState(DeviceAnsweredEvent{table});
    // The first answer of a scan shows at once.
    ASSERT_EQ(dialog->rows().size(), 1);
    QPointer<DeviceRow> first = dialog->rows()[0];

    // One table for every answer of the burst; the rest comes with the next tick.
    for (int i = 1; i < 2000; ++i) {
        table->insertIfAbsent(QStringLiteral("10.78.%1.%2").arg(i / 250).arg(i % 250 + 1), {"x", "y", "z"});
        m_store.add(DeviceAnsweredEvent{table});
    }
    m_store.flush();
    EXPECT_EQ(table->size(), deviceTableCap);
    // Right after the burst only the first row is shown; the rest waits for the next tick.
    EXPECT_EQ(dialog->rows().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return dialog->rows().size() == deviceTableCap; }));
    EXPECT_EQ(dialog->rows()[0], first.data()); // added to, not rebuilt
    EXPECT_EQ(dialog->addresses(), table->addresses());
    // Row names keep counting from 0, so the last row is named cap - 1.
    EXPECT_EQ(dialog->rows().last()->objectName(), QString::number(deviceTableCap - 1));

    // A new scan starts an empty list, whose first row again shows at once.
    addState(ScanStartedEvent{});
    EXPECT_TRUE(dialog->rows().isEmpty());
    addState(DeviceAnsweredEvent{tableOf({{"10.78.9.9", {"d", "e", "f"}}})});
    ASSERT_EQ(dialog->rows().size(), 1);
    EXPECT_EQ(dialog->rows()[0]->texts()[0], "10.78.9.9");
}

TEST(DeviceRowTexts, WhatADeviceSendsIsShownAsItIsAlsoInTheTooltip)
{
    const DiscoveredDevice markup{"<b>bold</b>", "<font size=7>big</font>", "<img src=\"/tmp/x.png\">"};
    // Row index 0, an address, and device fields that look like markup.
    DeviceRow row(0, "192.168.1.20", markup);
    const QString plain = "192.168.1.20, <b>bold</b>, <font size=7>big</font>, <img src=\"/tmp/x.png\">";
    EXPECT_EQ(row.accessibleName(), plain);
    EXPECT_EQ(row.texts(), (QStringList{"192.168.1.20", markup.first, markup.second, markup.third}));
    // A tooltip is rendered as rich text whenever it looks like markup.
    QTextDocument tip;
    // The tooltip escapes what the device sent: rendered as HTML, it gives back the plain text and
    // holds no image element.
    tip.setHtml(row.toolTip());
    EXPECT_EQ(tip.toPlainText(), plain);
    EXPECT_FALSE(tip.toHtml().contains("<img"));
}

TEST_F(DialogTest, ATapWithoutABundleAsksForOneAndSendsNothing)
{
    DevicesDialog* dialog = openDialog();
    addState(DeviceAnsweredEvent{tableOf({{"127.0.0.7", {"a", "b", "c"}}})});
    QSignalSpy closing(dialog, &DevicesDialog::closeRequested);
    // With no bundle chosen, a tap only shows the message.
    QTest::mouseClick(dialog->rows()[0], Qt::LeftButton);
    EXPECT_EQ(m_seams.messages, QStringList{"Select the bundle file first"});
    EXPECT_EQ(closing.size(), 0);
    // The event loop runs for a while so any upload attempt would have reached the byte server
    // before the check.
    spin(50);
    EXPECT_FALSE(m_byteServer.hasPendingConnections());
}

TEST_F(DialogTest, ChoosingABundleShowsItsPathAndCountsItsBytes)
{
    DevicesDialog* dialog = openDialog();
    auto* choose = child<QPushButton>(dialog, "chooseBundleButton");
    const QString path = writeBundle(1234);
    // The picker answers three clicks in order: cancelled, the real bundle, then a path that was
    // never written.
    m_picker.answers = {std::nullopt, path, m_dir.filePath("missing.bundle")};

    QTest::mouseClick(choose, Qt::LeftButton); // cancelled
    m_store.flush();
    EXPECT_EQ(choose->text(), "Select the budle file");
    EXPECT_TRUE(dialog->chosenBundlePath().isEmpty());

    QTest::mouseClick(choose, Qt::LeftButton);
    m_store.flush();
    // One extension per click so far; the third click has not happened yet.
    EXPECT_EQ(m_picker.askedExtensions, (QStringList{"bundle", "bundle"}));
    EXPECT_EQ(choose->text(), path);
    EXPECT_EQ(choose->accessibleName(), path);
    EXPECT_EQ(dialog->bundleByteCount(), 1234);
    EXPECT_TRUE(m_seams.logged("bundleFileLength--> 1234"));
    EXPECT_TRUE(dynamic_cast<const BundleFileChosenState*>(m_store.latest().get()));

    // A file that cannot be read is not kept as the choice.
    QTest::mouseClick(choose, Qt::LeftButton);
    m_store.flush();
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_TRUE(m_seams.messages[0].startsWith("Cannot read " + m_dir.filePath("missing.bundle")));
    EXPECT_EQ(choose->text(), "Select the budle file");
}

TEST_F(DialogTest, ATapSendsTheNoticeAndTheBundleToThatDeviceAndCloses)
{
    // A text-data connection from the device's address must exist before a tap can send the
    // notice.
    ASSERT_TRUE(m_link->textDataServer().startTextDataServer("127.0.0.1"));
    QTcpSocket device;
    ASSERT_TRUE(device.bind(QHostAddress("127.0.0.7"), 0));
    device.connectToHost(QHostAddress::LocalHost, m_link->textDataServer().port());
    ASSERT_TRUE(waitUntil([&] { return m_link->textDataServer().connectionCount() == 1; }));

    DevicesDialog* dialog = openDialog();
    const QString path = writeBundle(1234);
    m_picker.answers = {path};
    QTest::mouseClick(child<QPushButton>(dialog, "chooseBundleButton"), Qt::LeftButton);
    addState(DeviceAnsweredEvent{tableOf({{"127.0.0.9", {"x", "y", "z"}}, {"127.0.0.7", {"a", "b", "c"}}})});
    QSignalSpy closing(dialog, &DevicesDialog::closeRequested);

    // Space on the focused row is a tap too.
    dialog->rows()[1]->setFocus();
    QTest::keyClick(dialog->rows()[1], Qt::Key_Space);
    EXPECT_EQ(closing.size(), 1);
    // The notice is the same text bundleNotice builds, sent as UTF-8.
    const QByteArray notice = (path + " is selected, length--> 1234").toUtf8();
    QByteArray text;
    // Reads pile up until the expected length arrives, since TCP may split the text.
    ASSERT_TRUE(waitUntil([&] {
        text += device.readAll();
        return text.size() >= notice.size();
    }));
    EXPECT_EQ(text, notice);
    ASSERT_TRUE(waitUntil([&] { return m_byteServer.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> upload(m_byteServer.nextPendingConnection());
    QByteArray bytes;
    ASSERT_TRUE(waitUntil([&] {
        bytes += upload->readAll();
        return bytes.size() >= 1234;
    }));
    // The byte server receives exactly the file's 1234 bytes of 'z'.
    EXPECT_EQ(bytes, QByteArray(1234, 'z'));
}

TEST_F(DialogTest, ATapOnADeviceWithoutATextConnectionSendsNothingAndKeepsTheDialog)
{
    ASSERT_TRUE(m_link->textDataServer().startTextDataServer("127.0.0.1"));
    DevicesDialog* dialog = openDialog();
    m_picker.answers = {writeBundle(10)};
    QTest::mouseClick(child<QPushButton>(dialog, "chooseBundleButton"), Qt::LeftButton);
    addState(DeviceAnsweredEvent{tableOf({{"127.0.0.7", {"a", "b", "c"}}})});
    QSignalSpy closing(dialog, &DevicesDialog::closeRequested);
    QTest::mouseClick(dialog->rows()[0], Qt::LeftButton);
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_TRUE(m_seams.messages[0].startsWith("127.0.0.7 has no text-data connection to this computer"));
    EXPECT_EQ(closing.size(), 0);
    spin(50);
    EXPECT_FALSE(m_byteServer.hasPendingConnections());
}

class UploadBundleFlow : public DialogTest {
protected:
    // A focused line edit in an active window, so the tests can check that focus comes back to it
    // when the dialog closes.
    void SetUp() override
    {
        DialogTest::SetUp();
        m_edit = new QLineEdit(&m_window);
        m_window.show();
        m_window.activateWindow();
        m_edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, 30000));
    }
    DevicesDialog* start()
    {
        // Waits for one bundleUploadReady, then flushes so the dialog has taken in the events
        // queued so far.
        QSignalSpy ready(m_link.get(), &DeviceLink::bundleUploadReady);
        m_link->startBundleUpload(&m_window);
        EXPECT_TRUE(waitUntil([&] { return ready.size() == 1; }));
        m_store.flush();
        return m_link->devicesDialog();
    }
    bool closed(QPointer<DevicesDialog> dialog)
    {
        // The dialog is deleted later, so posted deferred deletes are run before the guarded
        // pointer is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    QLineEdit* m_edit = nullptr;
};

TEST_F(UploadBundleFlow, TheDialogSitsOverTheWindowAndEveryWayOutClosesIt)
{
    enum Way { CloseButton, PressOutside, Escape };
    // Each pass opens a fresh dialog through start.
    for (Way way : {CloseButton, PressOutside, Escape}) {
        SCOPED_TRACE(int(way));
        QPointer<DevicesDialog> dialog = start();
        ASSERT_TRUE(dialog);
        auto* overlay = qobject_cast<DialogOverlay*>(dialog->parentWidget());
        ASSERT_TRUE(overlay);
        // The overlay fills the window, and the dialog sits in its middle with the focus inside
        // it.
        EXPECT_EQ(overlay->parentWidget(), &m_window);
        EXPECT_EQ(overlay->geometry(), m_window.rect());
        EXPECT_EQ(dialog->geometry().center(), m_window.rect().center());
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));

        // A press on the panel itself keeps it open.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, dialog->geometry().topLeft() + QPoint(5, 5));
        EXPECT_FALSE(closed(dialog));

        if (way == CloseButton)
            QTest::mouseClick(child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
        else if (way == PressOutside)
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(closed(dialog));
        // Focus returns to the widget that held it before the dialog opened.
        EXPECT_EQ(QApplication::focusWidget(), m_edit);
        // The scan goes on without the dialog.
        EXPECT_TRUE(m_link->deviceDiscovery()->isScanning() ||
                    dynamic_cast<const ScanEndedState*>(m_store.latest().get()));
    }
}

TEST_F(UploadBundleFlow, TabStaysInsideTheDialog)
{
    DevicesDialog* dialog = start();
    ASSERT_TRUE(dialog);
    addState(DeviceAnsweredEvent{tableOf({{"127.0.0.9", {"x", "y", "z"}}})});
    QSet<QWidget*> visited;
    // Eight Tabs keep the focus inside the dialog every time.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(dialog->isAncestorOf(focus));
        visited.insert(focus);
    }
    EXPECT_GE(visited.size(), 3); // a row, the bundle button and Close at least
}

// The dark theme's surface and highlight, set for the whole program as the
// shell sets them, where the focus must be seen; the guard puts the old
// palette back.
auto darkPalette()
{
    // The light palette is copied into the guard, and that guard must be kept in a named variable:
    // a discarded guard would restore the light palette at once.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0xFF121212));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Button, QColor(0xFF121212));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0xFF121212));
    dark.setColor(QPalette::Highlight, QColor(0xFF03DAC6));
    QApplication::setPalette(dark);
    return qScopeGuard([light] { QApplication::setPalette(light); });
}

TEST_F(UploadBundleFlow, EveryTabStopIsNamedAndTheListShowsItsFocus)
{
    const auto restore = darkPalette();
    DevicesDialog* dialog = start();
    ASSERT_TRUE(dialog);
    addState(DeviceAnsweredEvent{tableOf({{"127.0.0.9", {"x", "y", "z"}}})});
    // The list is grabbed twice: once while its scroll area holds the focus, then at the next stop
    // after the focus leaves.
    spin(50); // rows added to a shown list appear on the next turn of the loop
    auto* list = child<QWidget>(dialog, "deviceList");
    auto* scroll = dialog->findChild<QScrollArea*>();
    QImage focused, unfocused;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(focus);
        ASSERT_TRUE(access);
        EXPECT_FALSE(access->text(QAccessible::Name).isEmpty())
            << focus->metaObject()->className() << " " << focus->objectName().toStdString();
        if (focus == scroll)
            focused = list->grab().toImage();
        else if (!focused.isNull() && unfocused.isNull())
            unfocused = list->grab().toImage();
    }
    ASSERT_FALSE(focused.isNull()) << "the list was no Tab stop";
    ASSERT_FALSE(unfocused.isNull());
    // The scroll area, as a Tab stop, must have an accessible name equal to its tooltip.
    EXPECT_EQ(scroll->accessibleName(), scroll->toolTip());
    // The frame takes the highlight colour while the list holds the focus.
    const QPoint topEdge(list->width() / 2, 0);
    EXPECT_EQ(focused.pixelColor(topEdge).rgb(), QColor(0xFF03DAC6).rgb());
    EXPECT_NE(unfocused.pixelColor(topEdge).rgb(), QColor(0xFF03DAC6).rgb());
    EXPECT_TRUE(focused != unfocused);
}

// Every Tab stop draws the focus: the dialog drawn with the focus on a stop
// differs around that stop from the dialog drawn with the focus on a stop
// far from it. Checked before and after a bundle is chosen, since the
// bundle button then shows the path.
TEST_F(UploadBundleFlow, EveryTabStopShowsWhereTheFocusIs)
{
    const auto restore = darkPalette();
    DevicesDialog* dialog = start();
    ASSERT_TRUE(dialog);
    addState(DeviceAnsweredEvent{tableOf({{"127.0.0.9", {"x", "y", "z"}}})});
    // The Scan button is a Tab stop once the scan has ended.
    ASSERT_TRUE(waitUntil([&] {
        m_store.flush();
        return !dialog->isScanning();
    }));
    spin(50);
    const QString bundle = writeBundle(10);
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "a bundle chosen" : "no bundle chosen");
        if (chosen) {
            // The second pass chooses a bundle, so the bundle button shows the path.
            m_picker.answers = {bundle};
            dialog->chooseBundleFile();
            m_store.flush();
            spin(20);
        }
        // Once round the chain and a bit: the dialog as drawn with each stop focused.
        QList<QWidget*> stops;
        QList<QImage> looks;
        // Ten Tabs go once round the chain; each stop is grabbed the first time it takes the
        // focus.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(dialog->isAncestorOf(focus));
            if (!stops.contains(focus)) {
                stops.append(focus);
                looks.append(dialog->grab().toImage());
            }
        }
        QStringList names;
        for (QWidget* stop : stops)
            names << stop->objectName();
        // These stops must all be in the chain; "0" is the first row.
        for (const char* name : {"scanButton", "deviceScroll", "0", "chooseBundleButton", "closeButton"})
            EXPECT_TRUE(names.contains(name))
                << name << " is no Tab stop: " << names.join(", ").toStdString();
        // Around a stop: its own place and a frame its box may draw.
        const auto around = [dialog](QWidget* stop) {
            // A stop's box in dialog coordinates, grown by 6 px on every side and clipped to the
            // dialog.
            return QRect(stop->mapTo(dialog, QPoint()), stop->size()).adjusted(-6, -6, 6, 6) & dialog->rect();
        };
        for (qsizetype s = 0; s < stops.size(); ++s) {
            const QRect place = around(stops[s]);
            int compared = 0;
            for (qsizetype other = 0; other < stops.size(); ++other) {
                // Only stops whose areas do not overlap are compared, so a change seen around one
                // stop cannot come from the other stop's own frame.
                if (other == s || around(stops[other]).intersects(place))
                    continue;
                ++compared;
                EXPECT_TRUE(looks[s].copy(place) != looks[other].copy(place))
                    << stops[s]->objectName().toStdString() << " looks the same with the focus on "
                    << stops[other]->objectName().toStdString();
            }
            // Each stop needs at least one stop far enough away to compare against.
            EXPECT_GT(compared, 0) << stops[s]->objectName().toStdString();
        }
    }
}

// On the dark surface every framed Tab stop shows its focus the same way: a
// frame at least 2 px thick in a colour that stands out from the surface by
// 3 : 1 or more, which is not there while the focus is elsewhere.
TEST_F(UploadBundleFlow, EveryFocusFrameIsTwoPixelsAndStandsOutOnTheDarkSurface)
{
    const auto restore = darkPalette();
    const QColor surface(0xFF121212);
    DevicesDialog* dialog = start();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] {
        m_store.flush();
        return !dialog->isScanning();
    }));
    spin(50);
    // The dialog as drawn with the focus on each Tab stop, by name.
    QMap<QString, QImage> looks;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(dialog->isAncestorOf(focus));
        // Only the first grab of each stop is kept, by object name.
        if (!looks.contains(focus->objectName()))
            looks.insert(focus->objectName(), dialog->grab().toImage());
    }
    // The scroll area takes the focus, but the list inside it draws the frame.
    const struct {
        const char* stop;
        const char* framed; // the box that draws the stop's frame
        const char* elsewhere;
    } cases[] = {
        {"scanButton", "scanButton", "closeButton"},
        {"deviceScroll", "deviceList", "scanButton"},
        {"chooseBundleButton", "chooseBundleButton", "scanButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        ASSERT_TRUE(looks.contains(c.stop) && looks.contains(c.elsewhere));
        const QImage& focused = looks[c.stop];
        const QImage& unfocused = looks[c.elsewhere];
        auto* framed = child<QWidget>(dialog, c.framed);
        ASSERT_TRUE(framed);
        const QRect box(framed->mapTo(dialog, QPoint()), framed->size());
        // Down through the top edge in the middle: the frame's rows.
        int thickness = 0;
        // 21 is above any contrast ratio, so the first differing pixel always lowers it.
        double weakest = 21.0;
        // Scans from 3 px above the box's top edge to 6 px below it, at its centre column. Only
        // pixels that differ from the unfocused grab count toward the thickness, and the lowest
        // contrast against the surface is kept.
        for (int y = std::max(0, box.top() - 3); y <= box.top() + 6; ++y) {
            const QPoint at(box.center().x(), y);
            const QColor now = focused.pixelColor(at);
            if (now == unfocused.pixelColor(at))
                continue;
            ++thickness;
            weakest = std::min(weakest, contrast(now, surface));
        }
        EXPECT_GE(thickness, 2);
        EXPECT_GE(weakest, 3.0);
    }
}

TEST_F(UploadBundleFlow, ScanStartsAgainFromTheDialogAndDropsTheTextConnections)
{
    DevicesDialog* dialog = start();
    ASSERT_TRUE(dialog);
    QTcpSocket device;
    ASSERT_TRUE(device.bind(QHostAddress("127.0.0.7"), 0));
    device.connectToHost(QHostAddress::LocalHost, m_link->textDataServer().port());
    // A text connection from the device's address is made first, so the test can see a new scan
    // drop it.
    ASSERT_TRUE(waitUntil([&] { return m_link->textDataServer().connectionCount() == 1; }));
    ASSERT_TRUE(waitUntil([&] {
        m_store.flush();
        return !dialog->isScanning();
    }));
    // A device that answered the first scan is listed until the next one starts.
    QUdpSocket answer;
    // An answer sent straight to the discovery port after the scan has ended still adds a row.
    answer.writeDatagram("198.51.100.7,a,b,c", QHostAddress::LocalHost,
                         m_link->deviceDiscovery()->answerPort());
    ASSERT_TRUE(waitUntil([&] {
        m_store.flush();
        return dialog->rows().size() == 1;
    }));
    auto* scan = child<QToolButton>(dialog, "scanButton");
    ASSERT_TRUE(scan->isVisible());
    QTest::mouseClick(scan, Qt::LeftButton);
    // The click empties the discovery table at once. The dialog follows only after the flush.
    EXPECT_TRUE(m_link->deviceDiscovery()->table().isEmpty());
    m_store.flush();
    EXPECT_TRUE(dialog->isScanning());
    EXPECT_TRUE(dialog->rows().isEmpty());
    EXPECT_TRUE(m_link->deviceDiscovery()->isScanning());
    EXPECT_EQ(m_link->textDataServer().connectionCount(), 0);
    // The dropped connection reaches the device socket as a disconnect.
    EXPECT_TRUE(waitUntil([&] { return device.state() == QAbstractSocket::UnconnectedState; }));
}

} // namespace
