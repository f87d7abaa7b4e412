/*
 * Picks an image path from widgetDynamicImagesList with DynamicTextView::entryIndex, falling back
 * to the context's no_image asset. The Look caches the path, fit mode and tip, and refresh
 * repaints only when it changed. Each paint loads the pixmap through ImageCache and draws it
 * fitted over boxColor.
 */
#include "dynamicimageview.h"

#include "dynamictextview.h"
#include "imagecache.h"
#include "imagefit.h"
#include "viewvalues.h"

#include <QPainter>

using namespace ViewValues;

DynamicImageView::DynamicImageView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    m_look = look();
    setShortToolTip(*this, m_look.tip);
    listen();
}

DynamicImageView::Look DynamicImageView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    const QStringList paths = texts(map, QStringLiteral("widgetDynamicImagesList"));
    const auto index =
        DynamicTextView::entryIndex(numberOr(map, QStringLiteral("widgetValue"), 0.0), paths.size());
    // With three paths, value 2 chooses the second path; value 0 or 5 chooses the no_image asset.
    l.path = index ? paths.at(*index) : context().assetPath(QStringLiteral("no_image.jpg"));
    l.fit =
        enumIndex(map, QStringLiteral("widgetFitTo"), EnumType::ImageFitMode).value_or(ImageFitMode::contain);
    l.tip = text(map, QStringLiteral("widgetTipText"));
    return l;
}

void DynamicImageView::refresh()
{
    Look next = look();
    if (next == m_look)
        return;
    m_look = std::move(next);
    setShortToolTip(*this, m_look.tip);
    update();
}

void DynamicImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(boxColor));
    QPixmap pixmap = ImageCache::fromFile(m_look.path);
    // A path that loads to a null pixmap also falls back to no_image at paint time, while
    // shownImagePath still gives the chosen path.
    if (pixmap.isNull())
        pixmap = ImageCache::fromFile(context().assetPath(QStringLiteral("no_image.jpg")));
    drawFitted(p, rect(), pixmap, m_look.fit);
}
