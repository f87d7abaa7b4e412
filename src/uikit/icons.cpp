/*
 * Loads the icon font once from a fixed system path and renders its glyphs into square pixmaps and
 * icons at the screen's pixel ratio. Without the font, each glyph becomes a rounded square
 * outline.
 */
#include "icons.h"

#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

namespace {
const char* const fontPath =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
}

QString iconFontFamily()
{
    // The lambda runs only on the first call. A failed load is logged once and stays empty for the
    // rest of the run, so later calls never try again.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fontPath));
        if (id < 0) {
            qDebug().noquote() << "icon font not found:" << fontPath;
            return QString();
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

QPixmap iconPixmap(char16_t glyph, int size, const QColor& color)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color);
    const QString family = iconFontFamily();
    if (family.isEmpty()) {
        // At size 24 the fallback is a 20-pixel square inset 2 pixels from each edge, with its
        // corners rounded by 3.
        p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 3, 3);
        return pixmap;
    }
    QFont font(family);
    // The glyph's pixel size equals the pixmap's side and is centred in it.
    font.setPixelSize(size);
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(glyph)));
    return pixmap;
}

QIcon glyphIcon(char16_t glyph, const QColor& color, int size)
{
    return QIcon(iconPixmap(glyph, size, color));
}
