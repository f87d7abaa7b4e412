#include "devicesdialog.h"

#include "devicelink/busyindicator.h"
#include "devicelink/devicediscovery.h"
#include "devicelink/devicelink.h"
#include "devicelink/devicerow.h"
#include "devicelink/devicesstore.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString dialogTitle = QStringLiteral("Devices in environment");
const QString chooseText = QStringLiteral("Select the budle file");
const QString deviceListName = QStringLiteral("Devices found by the scan");
// Rows built in one turn of the loop: with their showing, which the layout
// does on the next turn, they take a few milliseconds even under the
// sanitizers, a small part of a discovery tick.
constexpr qsizetype rowsPerSlice = 8;

QAccessibleInterface* dialogAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("DevicesDialog") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog, dialogTitle);
    return nullptr;
}

QFont fontOfSize(const QFont& base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

// A flat button draws no focus of its own, or a faint one: it takes the
// device list's 2 px highlight frame while it holds the focus, and stays flat
// otherwise, so that every Tab stop shows its focus the same way.
QString focusFrameStyle(const QString& objectName, const QString& padding)
{
    return QStringLiteral(
               "#%1 { border: 2px solid transparent; border-radius: 6px; padding: %2; outline: none; }"
               "#%1:hover { background: palette(midlight); }"
               "#%1:pressed { background: palette(mid); }"
               "#%1:focus { border-color: palette(highlight); }")
        .arg(objectName, padding);
}

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

DevicesDialog::DevicesDialog(DeviceLink& link, DeviceDiscovery* discovery, QWidget* parent)
    : QWidget(parent), m_link(link), m_discovery(discovery)
{
    static const bool factoryInstalled = (QAccessible::installFactory(dialogAccessible), true);
    Q_UNUSED(factoryInstalled);
    m_table = discovery ? discovery->sharedTable() : std::make_shared<const DeviceTable>();
    m_rowTimer.setSingleShot(true);
    m_rowTimer.setInterval(m_link.config().delays.discoveryTick);
    connect(&m_rowTimer, &QTimer::timeout, this, &DevicesDialog::onRowTimer);
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &DevicesDialog::syncRows);
    setObjectName(QStringLiteral("devicesDialog"));
    setWindowTitle(dialogTitle);
    setAccessibleName(dialogTitle);
    setFixedSize(500, 500);
    setAutoFillBackground(true);
    buildContent();
    m_link.store().subscribe(this, [this](const auto& state) {
        onState(*state);
        render();
    });
}

void DevicesDialog::buildContent()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(8);
    column->addSpacing(10);
    auto* title = new QLabel(dialogTitle);
    title->setFont(fontOfSize(font(), 20));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addWidget(buildScanRow());
    column->addWidget(buildDeviceList());

    m_chooseButton = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), chooseText);
    m_chooseButton->setObjectName(QStringLiteral("chooseBundleButton"));
    m_chooseButton->setFlat(true);
    m_chooseButton->setStyleSheet(focusFrameStyle(m_chooseButton->objectName(), QStringLiteral("4px 10px")));
    connect(m_chooseButton, &QPushButton::clicked, this, &DevicesDialog::chooseBundleFile);
    column->addWidget(m_chooseButton, 0, Qt::AlignHCenter);

    m_closeButton = new QPushButton(QStringLiteral("Close"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAccessibleName(m_closeButton->text());
    connect(m_closeButton, &QPushButton::clicked, this, &DevicesDialog::closeRequested);
    column->addWidget(m_closeButton, 0, Qt::AlignHCenter);
    column->addStretch();
}

QWidget* DevicesDialog::buildScanRow()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 0, 10, 0);
    line->addStretch();
    auto* scan = new QLabel(QStringLiteral("Scan"));
    scan->setFont(fontOfSize(font(), 14));
    line->addWidget(scan);
    m_busy = new BusyIndicator;
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    line->addWidget(m_busy);
    m_scanButton = new QToolButton;
    m_scanButton->setObjectName(QStringLiteral("scanButton"));
    m_scanButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_scanButton->setIconSize({30, 30});
    m_scanButton->setAutoRaise(true);
    m_scanButton->setStyleSheet(focusFrameStyle(m_scanButton->objectName(), QStringLiteral("1px")));
    m_scanButton->setToolTip(QStringLiteral("Scan"));
    m_scanButton->setAccessibleName(QStringLiteral("Scan"));
    connect(m_scanButton, &QToolButton::clicked, this, &DevicesDialog::rescanDevices);
    line->addWidget(m_scanButton);
    // The busy indicator and the button take turns in one place.
    row->setFixedHeight(40);
    return row;
}

QWidget* DevicesDialog::buildDeviceList()
{
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("deviceList"));
    box->setFixedSize(500, 290);
    // The frame turns the highlight colour, and thicker, while the list holds
    // the focus (the scroll area draws none of its own); the padding keeps the
    // rows in place.
    box->setStyleSheet(QStringLiteral(
        "#deviceList { border: 1px solid palette(mid); border-radius: 10px; padding: 1px; }"
        "#deviceList[listFocused=\"true\"] { border: 2px solid palette(highlight); padding: 0; }"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(4, 6, 4, 6);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("deviceScroll"));
    // A Tab stop of its own (the arrow keys scroll it), so it needs a name.
    scroll->setToolTip(deviceListName);
    scroll->setAccessibleName(deviceListName);
    scroll->installEventFilter(this);
    m_deviceList = box;
    m_deviceScroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch();
    scroll->setWidget(rows);
    boxLayout->addWidget(scroll);
    return box;
}

bool DevicesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_deviceScroll &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_deviceList->setProperty("listFocused", event->type() == QEvent::FocusIn);
        // A style sheet reads a property only when the widget is polished again.
        m_deviceList->style()->unpolish(m_deviceList);
        m_deviceList->style()->polish(m_deviceList);
        m_deviceList->update();
    }
    return QWidget::eventFilter(watched, event);
}

void DevicesDialog::onState(const DevicesState& state)
{
    if (const auto* found = dynamic_cast<const DevicesFoundState*>(&state)) {
        m_table = found->table;
        rowsChanged();
    } else if (dynamic_cast<const ScanningState*>(&state)) {
        m_table = std::make_shared<const DeviceTable>();
        clearRows();
        m_scanning = true;
    } else if (dynamic_cast<const ScanEndedState*>(&state)) {
        m_scanning = false;
    } else if (dynamic_cast<const DevicesInitialState*>(&state)) {
        m_table = std::make_shared<const DeviceTable>();
        clearRows();
    }
}

void DevicesDialog::render()
{
    // Most states are answers, which change neither of these.
    if (m_rendered && m_rendered->scanning == m_scanning && m_rendered->bundlePath == m_bundlePath)
        return;
    m_rendered = Rendered{m_scanning, m_bundlePath};
    m_busy->setVisible(m_scanning);
    m_scanButton->setVisible(!m_scanning);
    if (m_bundlePath.isEmpty()) {
        m_chooseButton->setText(chooseText);
        m_chooseButton->setToolTip(QString());
    } else {
        m_chooseButton->setText(fontMetrics().elidedText(m_bundlePath, Qt::ElideMiddle, 420));
        m_chooseButton->setToolTip(m_bundlePath);
    }
    m_chooseButton->setAccessibleName(m_bundlePath.isEmpty() ? chooseText : m_bundlePath);
}

void DevicesDialog::rowsChanged()
{
    // The first answer after a quiet tick shows at once; the rest of a burst
    // waits for the end of the tick and comes in one go.
    if (m_rowTimer.isActive()) {
        m_rowsBehind = true;
        return;
    }
    syncRows();
    m_rowTimer.start();
}

void DevicesDialog::onRowTimer()
{
    if (!m_rowsBehind)
        return;
    m_rowsBehind = false;
    syncRows();
    m_rowTimer.start();
}

void DevicesDialog::syncRows()
{
    if (m_table != m_shownTable) {
        clearRows();
        m_shownTable = m_table;
    }
    // A slice of rows at a time, the loop running between slices, so that a
    // burst of new devices never holds a discovery request back.
    const QStringList& addresses = m_table->addresses();
    const qsizetype first = m_addresses.size();
    for (qsizetype i = first; i < addresses.size(); ++i) {
        if (i - first == rowsPerSlice) {
            m_sliceTimer.start();
            return;
        }
        appendRow(addresses[i], m_table->find(addresses[i]).value_or(DiscoveredDevice{}));
    }
}

void DevicesDialog::clearRows()
{
    while (m_rowsLayout->count() > 1) {
        QLayoutItem* item = m_rowsLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    m_addresses.clear();
    m_rows.clear();
    m_shownTable.reset();
    m_rowsBehind = false;
    // A new list shows its first row at once.
    m_rowTimer.stop();
    m_sliceTimer.stop();
}

void DevicesDialog::appendRow(const QString& address, const DiscoveredDevice& device)
{
    const int i = int(m_addresses.size());
    if (i > 0)
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, divider());
    auto* row = new DeviceRow(i, address, device);
    connect(row, &DeviceRow::clicked, this, [this, i] { uploadBundleToDevice(i); });
    m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    m_addresses.append(address);
    m_rows.append(row);
}

void DevicesDialog::rescanDevices()
{
    m_link.rescanDevices(m_discovery);
}

void DevicesDialog::chooseBundleFile()
{
    const auto picked = m_link.picker().pickFile(this, QStringLiteral("bundle"));
    if (!picked)
        return;
    m_bundlePath = *picked;
    m_link.store().add(BundleFileChosenEvent{});
    // Only checked and measured here: the upload opens the file again and
    // announces the size it has then.
    QFile file(m_bundlePath);
    const bool isFile = QFileInfo(m_bundlePath).isFile();
    if (!isFile || !file.open(QIODevice::ReadOnly)) {
        // Nothing could be sent from it; ask for another file instead of failing later.
        m_link.showMessage(
            QStringLiteral("Cannot read %1: %2")
                .arg(m_bundlePath, isFile ? file.errorString() : QStringLiteral("not a file")));
        m_bundlePath.clear();
        m_byteCount = -1;
        render();
        return;
    }
    m_byteCount = file.size();
    m_link.log(QStringLiteral("bundleFileLength--> ") + QString::number(m_byteCount));
}

void DevicesDialog::uploadBundleToDevice(int index)
{
    if (m_bundlePath.isEmpty()) {
        m_link.showMessage(QStringLiteral("Select the bundle file first"));
        return;
    }
    if (index < 0 || index >= m_addresses.size())
        return;
    m_selectedDevice = m_addresses[index];
    // When nothing was sent the dialog stays, so that the user can tap again.
    if (m_link.uploadBundleToDevice(m_selectedDevice, m_bundlePath))
        emit closeRequested();
}

bool DevicesDialog::focusNextPrevChild(bool next)
{
    // Tab stays inside the dialog, which sits inside the main window.
    QList<QWidget*> chain;
    int guard = 0;
    for (QWidget* w = nextInFocusChain(); w && w != this && guard < 10000;
         w = w->nextInFocusChain(), ++guard) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled())
            chain.append(w);
    }
    if (chain.isEmpty())
        return false;
    const qsizetype at = chain.indexOf(focusWidget());
    const qsizetype n = chain.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
