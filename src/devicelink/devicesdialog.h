#pragma once

#include "devicelink/devicesstates.h"
#include "devicelink/devicetable.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class BusyIndicator;
class DeviceDiscovery;
class DeviceLink;
class DeviceRow;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// "Devices in environment": the devices of the scan, Scan, the bundle choice
// and the upload by a tap on a row. Drawn from every state of the store; rows
// are only ever appended, at most once per discovery tick, so a flood of
// answers cannot hold the window.
class DevicesDialog : public QWidget {
    Q_OBJECT
public:
    DevicesDialog(DeviceLink& link, DeviceDiscovery* discovery, QWidget* parent = nullptr);

    void rescanDevices();
    void chooseBundleFile();
    void uploadBundleToDevice(int index);

    bool isScanning() const { return m_scanning; }
    const QStringList& addresses() const { return m_addresses; } // as the rows show them
    const QString& chosenBundlePath() const { return m_bundlePath; }
    qint64 bundleByteCount() const { return m_byteCount; } // when it was chosen
    const QList<DeviceRow*>& rows() const { return m_rows; }

signals:
    void closeRequested();

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override; // the list's focus frame

private:
    void buildContent();
    QWidget* buildScanRow();
    QWidget* buildDeviceList();
    void onState(const DevicesState& state);
    void render();
    void rowsChanged();
    void onRowTimer();
    void syncRows();
    void clearRows();
    void appendRow(const QString& address, const DiscoveredDevice& device);

    DeviceLink& m_link;
    QPointer<DeviceDiscovery> m_discovery;
    std::shared_ptr<const DeviceTable> m_table;
    QString m_bundlePath;
    qint64 m_byteCount = -1;
    QString m_selectedDevice;
    bool m_scanning = false;
    QStringList m_addresses;
    QList<DeviceRow*> m_rows; // one per address, in its order
    struct Rendered {
        bool scanning;
        QString bundlePath;
    };
    std::optional<Rendered> m_rendered;              // what the controls above and below the list show
    std::shared_ptr<const DeviceTable> m_shownTable; // the table the rows were taken from
    QTimer m_rowTimer;                               // running: rows were added less than a tick ago
    QTimer m_sliceTimer;                             // running: rows of the table are still to be built
    bool m_rowsBehind = false;                       // the table grew since the rows were added

    BusyIndicator* m_busy = nullptr;
    QToolButton* m_scanButton = nullptr;
    QWidget* m_deviceList = nullptr; // the framed box around the rows
    QWidget* m_deviceScroll = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_chooseButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
