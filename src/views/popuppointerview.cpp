/*
 * Gives the pop-up pointer its button behaviour with a faint default ground and a dashed outline
 * for default sides, and sets its short tooltip from widgetTipText when it is built.
 */
#include "popuppointerview.h"

#include "viewvalues.h"

#include <QPainter>

PopUpPointerView::PopUpPointerView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : ButtonView(std::move(record), std::move(context), parent)
{
    ViewValues::setShortToolTip(*this, ViewValues::text(properties(), QStringLiteral("widgetTipText")));
    // The base read its ground before this class's override existed.
    refresh();
}

QColor PopUpPointerView::ground() const
{
    return ViewValues::color(properties(), QStringLiteral("widgetBackgroundColor"),
                             QColor::fromRgba(faintGround));
}

void PopUpPointerView::drawDefaultSide(QPainter& painter, bool)
{
    QPen pen(QColor::fromRgba(dashColor), 1);
    pen.setDashPattern({4, 2});
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel line on pixel centres, so every dash falls wholly
    // inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}
