#pragma once

#include "devicelink/devicesstates.h"
#include "devicelink/devicetable.h"

#include <QPointer>
#include <QWidget>

class BusyIndicator;
class DeviceDiscovery;
class DeviceLink;
class DeviceRow;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// "Devices in environment": the devices of the scan, Scan, the bundle choice
// and the upload by a tap on a row. Rebuilt from every state of the store.
class DevicesDialog : public QWidget {
    Q_OBJECT
public:
    DevicesDialog(DeviceLink& link, DeviceDiscovery* discovery, QWidget* parent = nullptr);

    void rescanDevices();
    void chooseBundleFile();
    void uploadBundleToDevice(int index);

    bool isScanning() const { return m_scanning; }
    const QStringList& addresses() const { return m_addresses; }
    const QString& chosenBundlePath() const { return m_bundlePath; }
    qint64 bundleByteCount() const { return m_byteCount; } // when it was chosen
    QList<DeviceRow*> rows() const;

signals:
    void closeRequested();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void buildContent();
    QWidget* buildScanRow();
    QWidget* buildDeviceList();
    void onState(const DevicesState& state);
    void render();
    void rebuildRows();

    DeviceLink& m_link;
    QPointer<DeviceDiscovery> m_discovery;
    DeviceTable m_table;
    QString m_bundlePath;
    qint64 m_byteCount = -1;
    QString m_selectedDevice;
    bool m_scanning = false;
    QStringList m_addresses;
    DeviceTable m_shownTable; // what the rows show now, so equal states cost nothing

    BusyIndicator* m_busy = nullptr;
    QToolButton* m_scanButton = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_chooseButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
