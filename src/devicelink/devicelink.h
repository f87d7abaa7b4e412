#pragma once

#include "devicelink/linkconfig.h"
#include "devicelink/linkseams.h"
#include "devicelink/textdataserver.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AddressProbe;
class DeviceDiscovery;
class DevicesDialog;
class DevicesStore;
class QFile;
class QHostAddress;

// The device link for the whole run: this host's address, the text-data
// server, the current discovery and the uploads. The menu's "Upload bundle"
// calls startBundleUpload; each build of the menu bar calls renewDiscovery.
// The store must outlive the link (a discovery ends its scan when destroyed).
class DeviceLink : public QObject {
    Q_OBJECT
public:
    explicit DeviceLink(DevicesStore& store, LinkSeams seams = {}, LinkConfig config = {},
                        QObject* parent = nullptr);
    ~DeviceLink() override;

    // Probes the address, starts the server, scans, and opens the devices
    // dialog over the parent's window once the scan runs. Returns at once.
    void startBundleUpload(QWidget* parent);
    // A fresh discovery with an empty table; the old one's sockets close.
    void renewDiscovery();

    // The dialog's actions. A rescan drops every text-data connection and
    // starts from an empty table.
    void rescanDevices(DeviceDiscovery* discovery);
    // Opens the bundle once, announces its size on the device's text-data
    // connection and then streams exactly that many bytes to the device.
    // False, with a message shown and nothing sent, when the device has no
    // text-data connection or the file or the notice fails.
    bool uploadBundleToDevice(const QString& address, const QString& bundlePath);

    DevicesStore& store() const { return m_store; }
    const LinkConfig& config() const { return m_config; }
    BundleFilePicker& picker() const { return *m_picker; }
    void log(const QString& line) const { m_log(line); }
    void showMessage(const QString& text) const { m_showMessage(text); }

    const QString& localIpAddress() const { return m_localIpAddress; } // empty before the first probe
    DeviceDiscovery* deviceDiscovery() const { return m_discovery; }
    TextDataServer& textDataServer() { return m_server; }
    DevicesDialog* devicesDialog() const; // the open one, if any

signals:
    void bundleUploadReady(bool scanning); // the probe and the scan start are done
    // Every byte is with this computer's system; the device has not confirmed yet.
    void uploadHandedOver(const QString& address);
    // Sent (the device confirmed by closing in order) or failed.
    void uploadEnded(const QString& address, bool ok);

private:
    void updateLocalIpAddress(const QHostAddress* address, const QString& error);
    void continueBundleUpload();
    void startUpload(const QString& address, std::unique_ptr<QFile> bundle, qint64 byteCount);
    QString scanFailedMessage(const DeviceDiscovery& discovery) const;
    void showDevicesDialog();
    void closeDevicesDialog();

    DevicesStore& m_store;
    LinkConfig m_config;
    LinkLog m_log;
    LinkMessage m_showMessage;
    std::unique_ptr<BundleFilePicker> m_ownPicker;
    BundleFilePicker* m_picker;
    QString m_localIpAddress;
    TextDataServer m_server;
    DeviceDiscovery* m_discovery = nullptr;
    AddressProbe* m_probe = nullptr;
    QPointer<QWidget> m_dialogParent;
    QPointer<DevicesDialog> m_dialog;
    QPointer<QWidget> m_dialogHost; // the overlay, or the dialog itself without a parent
};
