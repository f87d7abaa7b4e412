/*
 * Draws the drop-down arrow as the icon font's glyph or, when that font is missing, as a filled
 * triangle in a transparent pixmap at the screen's pixel ratio.
 */
#include "dropdownarrow.h"

#include "icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

QPixmap dropDownArrowPixmap(int size, const QColor& color)
{
    size = std::max(1, size);
    if (!iconFontFamily().isEmpty())
        return iconPixmap(dropDownArrowGlyph, size, color);
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // At size 24 the triangle runs from (6.96, 10.08) to (17.04, 10.08) and down to (12, 14.88).
    arrow.moveTo(size * 0.29, size * 0.42);
    arrow.lineTo(size * 0.71, size * 0.42);
    arrow.lineTo(size * 0.5, size * 0.62);
    arrow.closeSubpath();
    p.fillPath(arrow, color);
    return pixmap;
}
