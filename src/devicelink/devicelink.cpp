/*
 * Ties the upload flow together. startBundleUpload starts an address probe, and the probe's one
 * result leads to continueBundleUpload. That records the address, starts the text-data server,
 * empties the table, starts a scan and shows the devices dialog. From the dialog,
 * uploadBundleToDevice checks the device's text-data connection, opens the file, sends the size
 * notice and hands the open file to a ByteDataConnection. The upload's signals become messages and
 * uploadEnded. The problems of one run are joined into a single message.
 */
#include "devicelink.h"

#include "devicelink/addressprobe.h"
#include "devicelink/bytedataconnection.h"
#include "devicelink/devicediscovery.h"
#include "devicelink/devicesdialog.h"
#include "devicelink/devicesstore.h"
#include "devicelink/linktexts.h"
#include "devicelink/qtbundlefilepicker.h"
#include "devicelink/textdataconnection.h"
#include "uikit/dialogoverlay.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Writes one line per call to standard error, flushed at once so nothing waits in a buffer.
LinkLog standardErrorLog()
{
    return [](const QString& line) {
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

} // namespace

// The message fallback reads m_log, which is already set because it is declared before
// m_showMessage.
DeviceLink::DeviceLink(DevicesStore& store, LinkSeams seams, LinkConfig config, QObject* parent)
    : QObject(parent), m_store(store), m_config(std::move(config)),
      m_log(seams.log ? std::move(seams.log) : standardErrorLog()),
      m_showMessage(seams.showMessage ? std::move(seams.showMessage) : m_log), m_picker(seams.picker),
      m_server(m_config, m_log, this)
{
    // Without a given picker the link owns a Qt one, so m_picker is never null.
    if (!m_picker) {
        m_ownPicker = std::make_unique<QtBundleFilePicker>();
        m_picker = m_ownPicker.get();
    }
    // renewDiscovery below sets m_discovery, and no path resets it to null, so this check always
    // has a discovery to read.
    m_server.setDeviceCheck([this](const QString& address) {
        // A device's answer may still wait on the socket while its connection arrives.
        m_discovery->readPendingAnswers();
        return m_discovery->table().contains(address);
    });
    renewDiscovery();
}

DeviceLink::~DeviceLink()
{
    // The dialog is closed first, so an overlay is dismissed before its host is deleted.
    closeDevicesDialog();
    delete m_dialogHost.data();
}

DevicesDialog* DeviceLink::devicesDialog() const
{
    return m_dialog.data();
}

void DeviceLink::renewDiscovery()
{
    // The old discovery goes first, so its sockets on the answer port are closed before the new
    // one binds. Its destructor also ends a scan the store still shows.
    delete m_discovery;
    m_discovery = new DeviceDiscovery(m_store, m_config, m_log, this);
}

void DeviceLink::startBundleUpload(QWidget* parent)
{
    // Only one probe at a time; a second request is just logged.
    if (m_probe) {
        m_log(QStringLiteral("Upload bundle: the address probe is still running"));
        return;
    }
    m_dialogParent = parent;
    m_probe = new AddressProbe(m_config, this);
    connect(m_probe, &AddressProbe::found, this, [this](const QHostAddress& address) {
        updateLocalIpAddress(&address, QString());
        continueBundleUpload();
    });
    connect(m_probe, &AddressProbe::failed, this, [this](const QString& error) {
        updateLocalIpAddress(nullptr, error);
        continueBundleUpload();
    });
    m_probe->start();
}

void DeviceLink::updateLocalIpAddress(const QHostAddress* address, const QString& error)
{
    if (!address) {
        m_log(QStringLiteral("wifi connecting error--> ") + error);
        // A marker instead of an address: continueBundleUpload tests for it, and startDiscovery
        // rejects it as not IPv4.
        m_localIpAddress = QStringLiteral("IpAddressGetError");
        return;
    }
    const quint32 v4 = address->toIPv4Address();
    QByteArray raw;
    for (int shift : {24, 16, 8, 0})
        raw.append(char((v4 >> shift) & 0xff));
    m_localIpAddress = address->toString();
    m_log(m_localIpAddress);
    m_log(byteListText(raw));
}

void DeviceLink::continueBundleUpload()
{
    // deleteLater, not delete: this runs inside the probe's own signal.
    m_probe->deleteLater();
    m_probe = nullptr;
    const bool addressFound = m_localIpAddress != QLatin1String("IpAddressGetError");
    QStringList problems;
    if (!addressFound)
        problems.append(
            QStringLiteral("This computer's network address was not found; no devices can be scanned"));
    // A server failure is reported only when there was an address; the missing address is already
    // the problem.
    if (!m_server.startTextDataServer(m_localIpAddress) && addressFound)
        problems.append(QStringLiteral("The text-data server could not start on %1 port %2: %3")
                            .arg(m_localIpAddress)
                            .arg(m_config.endpoints.textDataPort)
                            .arg(m_server.lastError()));
    // A new empty table each run; states made earlier keep the old one.
    m_discovery->clearTable();
    m_store.add(ScanStartedEvent{});
    const bool scanning = m_discovery->startDiscovery(m_localIpAddress);
    if (scanning) {
        showDevicesDialog();
    } else {
        // Nothing scans: the store must not go on saying so.
        m_store.add(ScanEndedEvent{});
        // Without an address the failed scan adds nothing new.
        if (addressFound)
            problems.append(scanFailedMessage(*m_discovery));
    }
    // One message: the bar shows only the latest.
    if (!problems.isEmpty())
        m_showMessage(problems.join(QStringLiteral("; ")));
    // Emitted whether or not the scan runs.
    emit bundleUploadReady(scanning);
}

QString DeviceLink::scanFailedMessage(const DeviceDiscovery& discovery) const
{
    return QStringLiteral("The device scan could not start on %1: %2")
        .arg(m_localIpAddress, discovery.lastError());
}

void DeviceLink::showDevicesDialog()
{
    // An earlier dialog is closed first, so at most one is open.
    closeDevicesDialog();
    auto* dialog = new DevicesDialog(*this, m_discovery);
    m_dialog = dialog;
    if (m_dialogParent) {
        auto* overlay = new DialogOverlay(m_dialogParent, dialog);
        m_dialogHost = overlay;
        connect(dialog, &DevicesDialog::closeRequested, overlay, &DialogOverlay::dismiss);
        return;
    }
    // No main window: a window of its own.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    m_dialogHost = dialog;
    connect(dialog, &DevicesDialog::closeRequested, dialog, &QWidget::close);
    dialog->show();
}

void DeviceLink::closeDevicesDialog()
{
    // An overlay is dismissed rather than closed.
    if (auto* overlay = qobject_cast<DialogOverlay*>(m_dialogHost.data()))
        overlay->dismiss();
    else if (m_dialogHost)
        m_dialogHost->close();
}

void DeviceLink::rescanDevices(DeviceDiscovery* discovery)
{
    // Every text-data connection is dropped, so devices must connect again after answering the new
    // scan.
    m_server.destroyConnections();
    DeviceDiscovery* target = discovery ? discovery : m_discovery;
    target->clearTable();
    m_store.add(ScanStartedEvent{});
    if (!target->startDiscovery(m_localIpAddress)) {
        m_store.add(ScanEndedEvent{});
        m_showMessage(scanFailedMessage(*target));
    }
}

bool DeviceLink::uploadBundleToDevice(const QString& address, const QString& bundlePath)
{
    auto refuse = [&](const QString& message) {
        m_log(QStringLiteral("upload to %1 not started: %2").arg(address, message));
        m_showMessage(message);
        return false;
    };
    TextDataConnection* text = m_server.connectionFor(address);
    // Checked before the file is touched, so nothing is opened for a device that cannot take the
    // notice.
    if (!text || !text->isConnected())
        return refuse(QStringLiteral("%1 has no text-data connection to this computer; nothing was sent. "
                                     "Wait until it connects, then tap it again")
                          .arg(address));
    // A pipe or a device file would block or never end.
    if (!QFileInfo(bundlePath).isFile())
        return refuse(QStringLiteral("Cannot read %1: not a file").arg(bundlePath));
    // Opened once: the size announced is the size of what is then streamed.
    auto bundle = std::make_unique<QFile>(bundlePath);
    if (!bundle->open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Cannot read %1: %2").arg(bundlePath, bundle->errorString()));
    // The size of the file just opened, which is the count the upload then streams.
    const qint64 byteCount = bundle->size();
    QString error;
    // The notice is on the wire before the upload's connection is opened.
    if (!text->sendText(bundleNotice(bundlePath, byteCount), &error))
        return refuse(
            QStringLiteral("The notice could not be sent to %1 (%2); nothing was sent").arg(address, error));
    startUpload(address, std::move(bundle), byteCount);
    return true;
}

void DeviceLink::startUpload(const QString& address, std::unique_ptr<QFile> bundle, qint64 byteCount)
{
    auto* upload = new ByteDataConnection(address, std::move(bundle), byteCount, m_config, m_log, this);
    // Both failures end the same way, with uploadEnded reporting false.
    auto failed = [this, address](const QString& error) {
        m_showMessage(QStringLiteral("Upload to %1 failed: %2").arg(address, error));
        emit uploadEnded(address, false);
    };
    connect(upload, &ByteDataConnection::connectFailed, this, failed);
    connect(upload, &ByteDataConnection::sendFailed, this, failed);
    // Only handed over: the upload has not ended yet, and bundleSent or sendFailed still follows.
    connect(upload, &ByteDataConnection::bundleHandedOver, this, [this, address](qint64 byteCount) {
        m_showMessage(QStringLiteral("All %1 bytes of the bundle were handed over for %2; the device has "
                                     "not yet confirmed them")
                          .arg(byteCount)
                          .arg(address));
        emit uploadHandedOver(address);
    });
    connect(upload, &ByteDataConnection::bundleSent, this, [this, address](qint64) {
        m_showMessage(QStringLiteral("Bundle sent to ") + address);
        emit uploadEnded(address, true);
    });
    upload->connectByteDataSocket();
}
