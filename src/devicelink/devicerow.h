#pragma once

#include "devicelink/discovereddevice.h"

#include <QAbstractButton>

// One listed device: its address and three fields spread over the row; a tap
// anywhere on it (or Space while focused) clicks it.
class DeviceRow : public QAbstractButton {
    Q_OBJECT
public:
    DeviceRow(int index, const QString& address, const DiscoveredDevice& device, QWidget* parent = nullptr);

    int index() const { return m_index; }
    const QStringList& texts() const { return m_texts; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    QStringList m_texts;
};
