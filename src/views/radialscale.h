#pragma once

#include "labelthinning.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

// Everything a radial gauge's layout depends on.
struct RadialScaleInput {
    double min = 0.0;
    double max = 0.0;
    // The widget's box; the gauge is the largest circle in it.
    QRectF box;
    // Clockwise degrees from the right.
    double startAngle = 0.0;
    double sweep = 0.0;
    QString valueText;
    // The value text's pixel size as the record asks for it.
    double valuePx = 14.0;
    // The size a text takes at a pixel size, bold or not.
    std::function<QSizeF(const QString& text, double px, bool bold)> measure;
};

struct RadialLabel {
    double value = 0.0;
    QString text;
    QRectF box;
};

// Where each part of a radial gauge stands. Parts that do not fit are left
// out (ticks, labels, value text); the arc, needle and knob always stay.
struct RadialScale {
    QPointF centre;
    // Outer radius of the axis line.
    double radius = 0.0;
    double axisWidth = 0.0;
    double knobRadius = 0.0;
    bool ticks = false;
    double majorTick = 0.0;
    double minorTick = 0.0;
    double interval = 0.0;
    // From min to max, both included; empty when max <= min.
    std::vector<double> majors;
    std::vector<double> minors;
    // The labels' pixel size; the first label, at min, is always among them.
    double labelPx = 0.0;
    std::vector<RadialLabel> labels;
    // 0 when the value text is left out.
    double valuePx = 0.0;
    QRectF valueBox;
};

namespace RadialScaleLayout {
inline constexpr double axisWidth = 10.0;
// Below this fraction of the radius the axis gets thinner.
inline constexpr double smallAxisWidth = 0.15;
inline constexpr double majorTickLength = 7.0;
inline constexpr double minorTickLength = 5.0;
// From the middle of the axis line to the nearest edge of a label.
inline constexpr double labelOffset = 15.0;
inline constexpr double labelsPer100px = 5.0;
inline constexpr double labelPx = 12.0;
// Smallest text shrunk to fit, labels and value text alike.
inline constexpr double smallestPx = 7.0;
// Free space kept between two labels, and around the value text and knob.
inline constexpr double gap = LabelThinning::gap;
// Labels stay on the ring outside this fraction of the radius, clear of
// the knob and the needle's hub.
inline constexpr double innerRing = 0.15;

// The "#.##" text: at most two decimals, no trailing zeros.
QString labelText(double value);
// Ticks at min, every multiple of the interval and max; labels at the same
// values but max (the last label is off), at most 5 per 100 pixels of arc,
// the first always. None overlaps another, the knob or the value text; the
// value text moves down or shrinks to keep clear of the first label.
RadialScale layout(const RadialScaleInput& input);
// Whether a box meets the ring between two radii over an arc.
bool ringMeets(const QRectF& box, const QPointF& centre, double inner, double outer, double startAngle,
               double sweep);
} // namespace RadialScaleLayout
