#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// Draws a pixmap into a box by an ImageFitMode value (fill, contain, cover,
// fitWidth, fitHeight, none, scaleDown), centred and clipped to the box.
void drawFitted(QPainter& painter, const QRectF& box, const QPixmap& pixmap, int fitMode);
// Where the pixmap lands for that mode (before clipping).
QRectF fittedRect(const QRectF& box, const QSizeF& imageSize, int fitMode);
