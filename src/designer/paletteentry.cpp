/*
 * Paints a palette button by hand: a rounded box, the glyph's icon at the left, and the text
 * beside it, faded at the right end when too wide. Clicks run the stored action. The size hints
 * give the widest and narrowest widths a layout may use.
 */
#include "paletteentry.h"

#include "uikit/icons.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int glyphSize = 22;
constexpr int padding = 8;
constexpr int fadeWidth = 18;
} // namespace

PaletteEntry::PaletteEntry(const QString& text, char16_t glyph, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), m_glyph(glyph), m_action(std::move(action))
{
    setText(text);
    setAccessibleName(text);
    setToolTip(text);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    setMaximumWidth(maxWidth);
    setMinimumHeight(minHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

QSize PaletteEntry::sizeHint() const
{
    return {maxWidth, minHeight};
}

QSize PaletteEntry::minimumSizeHint() const
{
    // The narrowest width fits only the icon and its padding, 22 + 2 * 8 = 38, leaving no room for
    // text.
    return {glyphSize + 2 * padding, minHeight};
}

void PaletteEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    const QRect iconRect(padding, (height() - glyphSize) / 2, glyphSize, glyphSize);
    p.drawPixmap(iconRect, iconPixmap(m_glyph, glyphSize, QColor::fromRgba(iconColor)));
    // The text starts one padding after the icon and ends one padding before the right edge. At
    // width 150, iconRect.right() is 29, so the text spans x 38 to 141, which is 104 wide.
    const QRect textRect(iconRect.right() + 1 + padding, 0, width() - iconRect.right() - 1 - 2 * padding,
                         height());
    p.setFont(font());
    const bool fits = p.fontMetrics().horizontalAdvance(text()) <= textRect.width();
    if (fits) {
        p.setPen(Qt::black);
    } else {
        // Too long: fade out towards the right end.
        QLinearGradient fade(textRect.right() - fadeWidth, 0, textRect.right(), 0);
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        p.setPen(QPen(QBrush(fade), 1));
    }
    // Clipped so a long text cannot run under the right padding.
    p.setClipRect(textRect);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
