#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

// The scale of a radial gauge: the interval between major ticks, chosen by
// the gauge, and the labels that fit.
struct RadialScaleInput {
    double min = 0.0;
    double max = 0.0;
    QPointF centre;
    // Outer radius of the axis line.
    double radius = 0.0;
    // Clockwise degrees from the right.
    double startAngle = 0.0;
    double sweep = 0.0;
    // The size a label's text takes.
    std::function<QSizeF(const QString&)> measure;
    // What no label may touch (the value text).
    QRectF keepClear;
};

struct RadialLabel {
    double value = 0.0;
    QString text;
    QRectF box;
};

struct RadialScale {
    double interval = 0.0;
    // From min to max, both included; empty when max <= min.
    std::vector<double> majors;
    std::vector<RadialLabel> labels;
};

namespace RadialScaleLayout {
inline constexpr double axisWidth = 10.0;
// From the middle of the axis line to the nearest edge of a label.
inline constexpr double labelOffset = 15.0;
inline constexpr double labelsPer100px = 5.0;
// Free space kept between two labels, and around the value text.
inline constexpr double gap = 2.0;

// The smallest of 1, 2, 2.5 and 5 x 10^n at or above x (none below 0.01,
// since labels show two decimals at most).
double niceIntervalAtLeast(double x);
// The next nice interval above one.
double nextNiceInterval(double interval);
// The "#.##" text: at most two decimals, no trailing zeros.
QString labelText(double value);
// First label shown, last one left out, at most 5 per 100 pixels of arc;
// none overlaps another, and none the value text (such a one is left out).
RadialScale layout(const RadialScaleInput& input);
} // namespace RadialScaleLayout
