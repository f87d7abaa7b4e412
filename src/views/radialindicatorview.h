#pragma once

#include "widgetview.h"

#include "radialscale.h"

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
    // The gauge as drawn now: its arc, ticks, labels and value text.
    RadialScale scale() const { return RadialScaleLayout::layout(scaleInput()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onNotice(const ViewNotice& notice);
    void drawArc(QPainter& p, const RadialScale& s) const;
    void drawTicksAndLabels(QPainter& p, const RadialScale& s) const;
    void drawNeedle(QPainter& p, const RadialScale& s) const;
    void drawValue(QPainter& p, const RadialScale& s) const;
    RadialScaleInput scaleInput() const;
    // The value's text as far as the box could show it.
    QString shownValueText() const;
};
