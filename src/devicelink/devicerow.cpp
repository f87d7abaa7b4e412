/*
 * Builds and paints one clickable row that shows an address and three device fields. The
 * constructor fixes the texts, the accessible name and the tooltip once. paintEvent lays the four
 * texts into equal columns and shades the row while it is pressed, hovered or focused.
 */
#include "devicerow.h"

#include "uikit/plaintooltip.h"

#include <QPainter>

DeviceRow::DeviceRow(int index, const QString& address, const DiscoveredDevice& device, QWidget* parent)
    : QAbstractButton(parent), m_index(index), m_texts{address, device.first, device.second, device.third}
{
    setObjectName(QString::number(index));
    // A device may send a field of thousands of characters; the name stays readable.
    QStringList shortTexts;
    for (const QString& text : std::as_const(m_texts))
        shortTexts.append(text.size() > 100 ? text.left(100) + QChar(0x2026) : text);
    setAccessibleName(shortTexts.join(QStringLiteral(", ")));
    setToolTip(plainToolTip(accessibleName()));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Without this attribute, entering or leaving the row would not repaint it, and the hover
    // shade would lag.
    setAttribute(Qt::WA_Hover);
}

QSize DeviceRow::sizeHint() const
{
    return {480, fontMetrics().height() + 20};
}

void DeviceRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isDown() || underMouse() || hasFocus()) {
        QColor shade = palette().color(QPalette::Highlight);
        shade.setAlpha(isDown() ? 110 : 50);
        painter.fillRect(rect(), shade);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    const int padding = 10;
    // For a width of 480, each column is (480 - 20) / 4 = 115 px.
    const int column = (width() - 2 * padding) / 4;
    const Qt::Alignment aligns[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 4; ++i) {
        const QRect cell(padding + i * column, 0, column, height());
        // Device texts are shown as plain text, cut to their column.
        const QString text = fontMetrics().elidedText(m_texts[i], Qt::ElideRight, column - 4);
        painter.drawText(cell, int(aligns[i] | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }
}
