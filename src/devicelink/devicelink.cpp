#include "devicelink.h"

#include "devicelink/addressprobe.h"
#include "devicelink/bytedataconnection.h"
#include "devicelink/devicediscovery.h"
#include "devicelink/devicesdialog.h"
#include "devicelink/devicesstore.h"
#include "devicelink/dialogoverlay.h"
#include "devicelink/linktexts.h"
#include "devicelink/qtbundlefilepicker.h"
#include "devicelink/textdataconnection.h"

#include <cstdio>

namespace {

LinkLog standardErrorLog()
{
    return [](const QString& line) {
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

} // namespace

DeviceLink::DeviceLink(DevicesStore& store, LinkSeams seams, LinkConfig config, QObject* parent)
    : QObject(parent), m_store(store), m_config(std::move(config)),
      m_log(seams.log ? std::move(seams.log) : standardErrorLog()),
      m_showMessage(seams.showMessage ? std::move(seams.showMessage) : m_log), m_picker(seams.picker),
      m_server(m_config, m_log, this)
{
    if (!m_picker) {
        m_ownPicker = std::make_unique<QtBundleFilePicker>();
        m_picker = m_ownPicker.get();
    }
    renewDiscovery();
}

DeviceLink::~DeviceLink()
{
    closeDevicesDialog();
    delete m_dialogHost.data();
}

DevicesDialog* DeviceLink::devicesDialog() const
{
    return m_dialog.data();
}

void DeviceLink::renewDiscovery()
{
    delete m_discovery;
    m_discovery = new DeviceDiscovery(m_store, m_config, m_log, this);
}

void DeviceLink::startBundleUpload(QWidget* parent)
{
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
    m_probe->deleteLater();
    m_probe = nullptr;
    m_server.startTextDataServer(m_localIpAddress);
    m_discovery->clearTable();
    m_store.add(ScanStartedEvent{});
    const bool scanning = m_discovery->startDiscovery(m_localIpAddress);
    if (scanning) {
        showDevicesDialog();
    } else {
        // Nothing scans: the store must not go on saying so.
        m_store.add(ScanEndedEvent{});
        m_showMessage(m_localIpAddress == QLatin1String("IpAddressGetError")
                          ? QStringLiteral("This computer's network address was not found; no devices can be "
                                           "scanned")
                          : QStringLiteral("The device scan could not start on ") + m_localIpAddress);
    }
    emit bundleUploadReady(scanning);
}

void DeviceLink::showDevicesDialog()
{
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
    if (auto* overlay = qobject_cast<DialogOverlay*>(m_dialogHost.data()))
        overlay->dismiss();
    else if (m_dialogHost)
        m_dialogHost->close();
}

void DeviceLink::rescanDevices(DeviceDiscovery* discovery)
{
    m_server.destroyConnections();
    m_store.add(ScanStartedEvent{});
    DeviceDiscovery* target = discovery ? discovery : m_discovery;
    if (!target->startDiscovery(m_localIpAddress))
        m_store.add(ScanEndedEvent{});
}

void DeviceLink::uploadBundleToDevice(const QString& address, const QString& bundlePath, qint64 byteCount)
{
    // The notice goes out, flushed, before the upload's connection is opened.
    TextDataConnection* text = m_server.connectionFor(address);
    if (!text || !text->sendText(bundleNotice(bundlePath, byteCount)))
        m_log(QStringLiteral("no text-data connection from ") + address +
              QStringLiteral("; notice not sent"));
    auto* upload = new ByteDataConnection(address, bundlePath, m_config, m_log, this);
    connect(upload, &ByteDataConnection::connectFailed, this, [this, address](const QString& error) {
        m_showMessage(QStringLiteral("Upload to %1 failed: %2").arg(address, error));
        emit uploadEnded(address, false);
    });
    connect(upload, &ByteDataConnection::sendFailed, this, [this, address](const QString& error) {
        m_showMessage(QStringLiteral("Upload to %1 failed: %2").arg(address, error));
        emit uploadEnded(address, false);
    });
    connect(upload, &ByteDataConnection::bundleSent, this, [this, address](qint64) {
        m_showMessage(QStringLiteral("Bundle sent to ") + address);
        emit uploadEnded(address, true);
    });
    upload->connectByteDataSocket();
}
