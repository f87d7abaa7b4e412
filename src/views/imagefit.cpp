/*
 * Computes where an image lands in a box for each fit mode, scaling by the box-to-image ratios and
 * centring the result, then draws the pixmap there clipped to the box. An empty image or box
 * yields an empty rect, and nothing is drawn.
 */
#include "imagefit.h"

#include "model/storedenums.h"

#include <QPainter>

QRectF fittedRect(const QRectF& box, const QSizeF& image, int fitMode)
{
    if (image.isEmpty() || box.isEmpty())
        return {};
    // Example: box 200 x 100, image 100 x 100 gives sx 2 and sy 1; contain scales by 1 to 100 x
    // 100 at x 50, cover by 2 to 200 x 200 at y -50, which the clip cuts.
    const double sx = box.width() / image.width();
    const double sy = box.height() / image.height();
    double scale = 1.0;
    switch (fitMode) {
    case ImageFitMode::fill:
        return box;
    case ImageFitMode::contain:
        scale = std::min(sx, sy);
        break;
    case ImageFitMode::cover:
        scale = std::max(sx, sy);
        break;
    case ImageFitMode::fitWidth:
        scale = sx;
        break;
    case ImageFitMode::fitHeight:
        scale = sy;
        break;
    case ImageFitMode::scaleDown:
        // scaleDown is contain that never enlarges: an image already smaller than the box keeps
        // its size.
        scale = std::min(1.0, std::min(sx, sy));
        break;
    // Any other mode keeps the natural size, centred, so a larger image overflows and is clipped.
    default: // none
        break;
    }
    const QSizeF size = image * scale;
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void drawFitted(QPainter& painter, const QRectF& box, const QPixmap& pixmap, int fitMode)
{
    if (pixmap.isNull())
        return;
    // The device-independent size keeps a high-density pixmap at its logical size.
    const QRectF target = fittedRect(box, pixmap.deviceIndependentSize(), fitMode);
    if (target.isEmpty())
        return;
    painter.save();
    // Intersecting keeps any clip the caller already set.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    painter.restore();
}
