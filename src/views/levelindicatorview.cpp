/*
 * Paints a bar whose height places widgetValue between widgetMinValue and widgetMaxValue and whose
 * colour comes from the two range ends. Each change of the view's own properties passes the
 * record's properties to IndicatorRanges::derive; paintEvent reads every value from the property
 * map afresh.
 */
#include "levelindicatorview.h"

#include "indicatorranges.h"
#include "viewvalues.h"

#include <QPainter>

using namespace ViewValues;

LevelIndicatorView::LevelIndicatorView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    listen();
}

double LevelIndicatorView::barHeight(double boxHeight, double min, double max, double value)
{
    // The full bar is two pixels shorter than the box; e.g. a 50-pixel box gives 48.
    const double full = std::max(0.0, boxHeight - 2.0);
    if (value <= min)
        return 0.0;
    // Tested after value <= min, so on an empty or inverted scale a value at or below min still
    // gives no bar.
    if (value > max || max <= min)
        return full;
    return scaleFraction(value, min, max) * full;
}

QRgb LevelIndicatorView::barColor(double value, double endOfLow, double endOfMiddle)
{
    // Range ends are inclusive: a value equal to endOfLow is low.
    if (value <= endOfLow)
        return lowColor;
    if (value <= endOfMiddle)
        return midColor;
    return highColor;
}

void LevelIndicatorView::ownPropertyChanged(const ViewNotice&)
{
    IndicatorRanges::derive(record()->properties());
}

void LevelIndicatorView::paintEvent(QPaintEvent*)
{
    const PropertyMap& map = properties();
    const double value = numberOr(map, QStringLiteral("widgetValue"), 0.0);
    // Scaled from the record's height, so a selected frame's thicker border
    // neither shrinks the bar nor moves its top; the bar stands on the box's
    // inner bottom edge, which lies under a thicker border.
    const double boxHeight = std::max(0.0, numberOr(map, QStringLiteral("widgetHeight"), height() + 2.0));
    const double h = barHeight(boxHeight, numberOr(map, QStringLiteral("widgetMinValue"), 0.0),
                               numberOr(map, QStringLiteral("widgetMaxValue"), 0.0), value);
    // A record taller than the widget moves the bottom past the widget's edge by half the
    // difference less one; e.g. box 52 and widget 48 give a bottom of 49.
    const double bottom = height() + std::max(0.0, (boxHeight - height()) / 2.0 - 1.0);
    QPainter p(this);
    p.fillRect(rect(), color(map, QStringLiteral("widgetBackgroundColor")));
    const QRgb bar = barColor(value, numberOr(map, QStringLiteral("widgetEndOfMinvalue"), 0.0),
                              numberOr(map, QStringLiteral("widgetEndOfMidleValue"), 0.0));
    p.fillRect(QRectF(0, bottom - h, width(), h), QColor::fromRgba(bar));
}
