#pragma once

#include "widgetview.h"

#include "radialscale.h"

#include <QFont>
#include <QPointF>

// A radial gauge: an arc with ticks and labels, optional coloured ranges, a
// needle at widgetValue, a knob and the value's text below the centre.
class RadialIndicatorView : public WidgetView {
    Q_OBJECT
public:
    RadialIndicatorView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    // Clockwise degrees from start to end; a full turn when they meet.
    static double sweep(double startAngle, double endAngle);
    // The clockwise angle of a value; outside the scale it stops at an end.
    static double valueAngle(double value, double min, double max, double startAngle, double endAngle);
    // The point at a clockwise angle (degrees from the right) and a radius.
    static QPointF pointAt(const QPointF& centre, double radius, double angle);
    double radius() const { return 0.95 * std::min(width(), height()) / 2.0; }
    // The scale as drawn now: its interval, ticks and labels.
    RadialScale scale() const
    {
        return RadialScaleLayout::layout(scaleInput(QRectF(rect()).center(), radius()));
    }
    // Where the value's text stands; no label touches it.
    QRectF valueTextBox(const QPointF& centre, double r) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onNotice(const ViewNotice& notice);
    void drawScale(QPainter& p, const QPointF& centre, double r) const;
    void drawNeedle(QPainter& p, const QPointF& centre, double r) const;
    RadialScaleInput scaleInput(const QPointF& centre, double r) const;
    QFont valueFont() const;
    QString valueText() const;
};
