#include "radialscale.h"

#include "labelthinning.h"
#include "niceinterval.h"
#include "viewvalues.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace RadialScaleLayout {

namespace {

constexpr int maxTries = 64;
// Keeps the count of ticks and labels bounded on a very large gauge.
constexpr double mostLabels = 100.0;
// A readable scale has a start, a middle and more; fewer shrink the text.
constexpr std::size_t wantedLabels = 3;
constexpr double valueShrink = 0.85;
constexpr int valueSteps = 40;

// The multiples of the interval strictly inside (min, max); the count is
// bounded, since far from zero a step may not move a double at all.
std::vector<double> gridValues(double min, double max, double interval)
{
    std::vector<double> out;
    if (!(interval > 0) || !std::isfinite(interval))
        return out;
    const double eps = interval * 1e-9;
    const double first = std::ceil((min + eps) / interval);
    for (int i = 0; i <= int(mostLabels) + 1; ++i) {
        const double v = (first + i) * interval;
        if (!(v < max - eps))
            break;
        out.push_back(v);
    }
    return out;
}

double angleOf(const RadialScaleInput& in, double value)
{
    return in.startAngle + in.sweep * ViewValues::scaleFraction(value, in.min, in.max);
}

bool angleWithin(double angle, double start, double sweep)
{
    if (sweep >= 360.0)
        return true;
    const double d = std::fmod(std::fmod(angle - start, 360.0) + 360.0, 360.0);
    return d <= sweep;
}

double distanceTo(const QPointF& p, const QRectF& box)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// Liang-Barsky: whether any part of the segment lies in the box.
bool segmentMeets(const QPointF& a, const QPointF& b, const QRectF& box)
{
    double t0 = 0.0, t1 = 1.0;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    const double lo[2] = {box.left() - a.x(), box.top() - a.y()};
    const double hi[2] = {box.right() - a.x(), box.bottom() - a.y()};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0.0) {
            if (lo[k] > 0 || hi[k] < 0)
                return false;
            continue;
        }
        double u = lo[k] / d[k], v = hi[k] / d[k];
        if (u > v)
            std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1)
            return false;
    }
    return true;
}

QPointF at(const QPointF& centre, double radius, double angle)
{
    const double a = qDegreesToRadians(angle);
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

// Whether the circle's arc crosses one of the box's edges.
bool arcCrossesEdges(const QRectF& box, const QPointF& c, double radius, double start, double sweep)
{
    auto hit = [&](double x, double y) {
        return angleWithin(qRadiansToDegrees(std::atan2(y - c.y(), x - c.x())), start, sweep);
    };
    for (double x : {box.left(), box.right()}) {
        const double dx = x - c.x();
        if (std::abs(dx) > radius)
            continue;
        const double dy = std::sqrt(radius * radius - dx * dx);
        for (double y : {c.y() - dy, c.y() + dy})
            if (y >= box.top() && y <= box.bottom() && hit(x, y))
                return true;
    }
    for (double y : {box.top(), box.bottom()}) {
        const double dy = y - c.y();
        if (std::abs(dy) > radius)
            continue;
        const double dx = std::sqrt(radius * radius - dy * dy);
        for (double x : {c.x() - dx, c.x() + dx})
            if (x >= box.left() && x <= box.right() && hit(x, y))
                return true;
    }
    return false;
}

using LabelThinning::clashes;

// What the labels and value text must keep clear of, from the gauge's size.
struct Frame {
    const RadialScaleInput& in;
    RadialScale& s;
    // From the middle of the axis line to a label's nearest edge.
    double labelDistance = 0.0;
    // Inside the arc, where ticks end.
    double zoneInner = 0.0;

    QRectF labelBox(double value, const QSizeF& size) const
    {
        const double angle = angleOf(in, value);
        const double a = qDegreesToRadians(angle);
        const double c = std::cos(a), sn = std::sin(a);
        const double reach = std::abs(size.width() / 2 * c) + std::abs(size.height() / 2 * sn);
        const double r = s.radius - s.axisWidth / 2 - labelDistance - reach;
        QRectF box(QPointF(), size);
        box.moveCenter(at(s.centre, r, angle));
        return box;
    }

    bool labelFits(const QRectF& box) const
    {
        return in.box.contains(box) &&
               distanceTo(s.centre, box) >= std::max(s.knobRadius + gap, innerRing * s.radius) &&
               !ringMeets(box, s.centre, s.radius - s.axisWidth, s.radius, in.startAngle, in.sweep);
    }

    bool valueFits(const QRectF& box) const
    {
        return in.box.contains(box) && distanceTo(s.centre, box) >= s.knobRadius + gap &&
               !ringMeets(box.adjusted(-gap, -gap, gap, gap), s.centre, zoneInner, s.radius, in.startAngle,
                          in.sweep);
    }

    RadialLabel label(double value, double px) const
    {
        RadialLabel l{value, labelText(value), {}};
        l.box = labelBox(value, in.measure(l.text, px, false));
        return l;
    }
};

struct LabelChoice {
    double interval = 0.0;
    std::vector<double> grid;
    std::vector<RadialLabel> labels;
};

// The labels of one interval, or none when two of them would touch or one
// does not fit. A grid label that would touch the first is left out: the
// first always stays.
std::optional<std::vector<RadialLabel>> place(const Frame& f, const RadialLabel& first,
                                              const std::vector<double>& grid, double px)
{
    std::vector<RadialLabel> labels;
    std::vector<QRectF> boxes;
    for (double v : grid) {
        labels.push_back(f.label(v, px));
        boxes.push_back(labels.back().box);
    }
    const auto kept =
        LabelThinning::place({first.box}, boxes, [&](const QRectF& box) { return f.labelFits(box); });
    if (!kept)
        return std::nullopt;
    std::vector<RadialLabel> out{first};
    for (std::size_t i : *kept)
        out.push_back(std::move(labels[i]));
    return out;
}

double firstInterval(const RadialScaleInput& in, const RadialScale& s)
{
    const double arc = s.radius * qDegreesToRadians(in.sweep);
    const double most = std::clamp(std::floor(arc * labelsPer100px / 100.0), 1.0, mostLabels);
    // Halves keep a scale of any finite ends finite; a step that overflows
    // marks the ends only.
    const double step = (in.max / 2 - in.min / 2) / most * 2;
    return std::isfinite(step) ? NiceInterval::atLeast(step) : step;
}

// The widest label spacing needed at one text size; no labels when the
// first does not fit.
LabelChoice labelsAt(const Frame& f, double px)
{
    LabelChoice choice;
    choice.interval = firstInterval(f.in, f.s);
    choice.grid = gridValues(f.in.min, f.in.max, choice.interval);
    const RadialLabel first = f.label(f.in.min, px);
    if (!f.labelFits(first.box))
        return choice;
    for (int tries = 0; tries < maxTries; ++tries) {
        if (auto labels = place(f, first, choice.grid, px)) {
            choice.labels = std::move(*labels);
            return choice;
        }
        choice.interval = NiceInterval::next(choice.interval);
        choice.grid = gridValues(f.in.min, f.in.max, choice.interval);
    }
    choice.labels = {first};
    return choice;
}

void chooseLabels(const Frame& f, RadialScale& s)
{
    LabelChoice best;
    double bestPx = labelPx;
    for (double px = labelPx; px >= smallestPx; px -= 1.0) {
        LabelChoice c = labelsAt(f, px);
        if (px == labelPx || c.labels.size() > best.labels.size()) {
            best = std::move(c);
            bestPx = px;
        }
        if (best.labels.size() >= wantedLabels)
            break;
    }
    s.interval = best.interval;
    s.labels = std::move(best.labels);
    s.labelPx = s.labels.empty() ? 0.0 : bestPx;
    s.majors.push_back(f.in.min);
    s.majors.insert(s.majors.end(), best.grid.begin(), best.grid.end());
    s.majors.push_back(f.in.max);
    for (double v : gridValues(f.in.min, f.in.max, s.interval / 2))
        if (std::abs(std::remainder(v, s.interval)) > s.interval * 1e-6)
            s.minors.push_back(v);
}

// A place for the value text below the centre: as large as asked, as near
// half the radius as it can be; moved down or shrunk so that it keeps clear
// of the arc, the knob and the first label. Other labels in its way are left
// out only where no place keeps clear of them all.
void placeValue(const Frame& f, RadialScale& s)
{
    if (f.in.valueText.isEmpty())
        return;
    const double step = std::max(1.0, s.radius / valueSteps);
    // Whether a box keeps clear of the labels after the first.
    auto clearOfOthers = [&](const QRectF& box) {
        return std::none_of(s.labels.begin() + std::min<std::size_t>(1, s.labels.size()), s.labels.end(),
                            [&](const RadialLabel& l) { return clashes(box, l.box); });
    };
    double px = f.in.valuePx;
    for (int size = 0; size < valueSteps; ++size) {
        const QSizeF measured = f.in.measure(f.in.valueText, px, true);
        for (bool dropOthers : {false, true}) {
            for (int k = 0; k <= valueSteps; ++k) {
                QRectF box(QPointF(), measured);
                box.moveCenter(s.centre + QPointF(0, s.radius / 2 + k * step));
                if (!f.in.box.contains(box))
                    break;
                if (!f.valueFits(box) || (!s.labels.empty() && clashes(box, s.labels.front().box)))
                    continue;
                if (!dropOthers && !clearOfOthers(box))
                    continue;
                std::vector<RadialLabel> kept;
                for (std::size_t i = 0; i < s.labels.size(); ++i)
                    if (i == 0 || !clashes(box, s.labels[i].box))
                        kept.push_back(s.labels[i]);
                s.labels = std::move(kept);
                s.valuePx = px;
                s.valueBox = box;
                return;
            }
        }
        if (px <= smallestPx)
            return;
        px = std::max(smallestPx, px * valueShrink);
    }
}

} // namespace

QString labelText(double value)
{
    // From 2^52 on every double is whole, and value * 100 may overflow.
    const double rounded = std::abs(value) < 0x1p52 ? std::round(value * 100.0) / 100.0 : value;
    QString text = QString::number(rounded, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool ringMeets(const QRectF& box, const QPointF& centre, double inner, double outer, double startAngle,
               double sweep)
{
    inner = std::max(0.0, inner);
    if (!(outer > inner) || box.isEmpty())
        return false;
    for (const QPointF& p : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const QPointF d = p - centre;
        const double r = std::hypot(d.x(), d.y());
        if (r >= inner && r <= outer &&
            angleWithin(qRadiansToDegrees(std::atan2(d.y(), d.x())), startAngle, sweep))
            return true;
    }
    if (box.contains(at(centre, outer, startAngle)))
        return true;
    if (sweep < 360.0)
        for (double a : {startAngle, startAngle + sweep})
            if (segmentMeets(at(centre, inner, a), at(centre, outer, a), box))
                return true;
    return arcCrossesEdges(box, centre, outer, startAngle, sweep) ||
           (inner > 0 && arcCrossesEdges(box, centre, inner, startAngle, sweep));
}

RadialScale layout(const RadialScaleInput& in)
{
    RadialScale s;
    s.centre = in.box.center();
    s.radius = 0.95 * std::min(in.box.width(), in.box.height()) / 2.0;
    if (!(s.radius > 0) || !std::isfinite(s.radius))
        return s;
    // A small gauge draws its axis, ticks and label ring to a smaller scale.
    s.axisWidth = std::clamp(smallAxisWidth * s.radius, 1.0, axisWidth);
    const double k = s.axisWidth / axisWidth;
    s.majorTick = majorTickLength * k;
    s.minorTick = minorTickLength * k;
    s.knobRadius = 0.08 * s.radius;
    s.ticks = s.radius - s.axisWidth - s.majorTick >= s.knobRadius + gap;
    Frame f{in, s};
    f.labelDistance = s.ticks ? labelOffset * k : s.axisWidth / 2 + gap;
    f.zoneInner = s.radius - s.axisWidth - (s.ticks ? s.majorTick : 0.0);
    if (in.measure && in.max > in.min && std::isfinite(in.min) && std::isfinite(in.max)) {
        chooseLabels(f, s);
        if (!s.ticks)
            s.minors.clear();
    }
    if (in.measure)
        placeValue(f, s);
    return s;
}

} // namespace RadialScaleLayout
