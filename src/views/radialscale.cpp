#include "radialscale.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace RadialScaleLayout {

namespace {

constexpr double smallestInterval = 0.01;
constexpr int maxTries = 64;
// Keeps the count of ticks and labels bounded on a very large gauge.
constexpr double mostLabels = 100.0;

double niceMantissaAtLeast(double m)
{
    for (double nice : {1.0, 2.0, 2.5, 5.0})
        if (m <= nice * (1 + 1e-9))
            return nice;
    return 10.0;
}

// Intervals below 0.1 have no 2.5 step: 0.025 would need three decimals.
double nice(double x)
{
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    double m = niceMantissaAtLeast(x / decade);
    if (m == 2.5 && decade < 0.1)
        m = 5.0;
    return m * decade;
}

std::vector<double> majorValues(double min, double max, double interval)
{
    std::vector<double> out{min};
    const double eps = interval * 1e-9;
    for (double k = std::ceil((min + eps) / interval); k * interval < max - eps; k += 1.0)
        out.push_back(k * interval);
    out.push_back(max);
    return out;
}

QRectF labelBox(const RadialScaleInput& in, double value, const QSizeF& size)
{
    const double angle =
        in.startAngle + in.sweep * std::clamp((value - in.min) / (in.max - in.min), 0.0, 1.0);
    const double a = qDegreesToRadians(angle);
    const double c = std::cos(a), s = std::sin(a);
    // The box's edge nearest the axis stands labelOffset inside it.
    const double reach = std::abs(size.width() / 2 * c) + std::abs(size.height() / 2 * s);
    const double r = in.radius - axisWidth / 2 - labelOffset - reach;
    QRectF box(QPointF(), size);
    box.moveCenter(in.centre + QPointF(r * c, r * s));
    return box;
}

bool clashes(const QRectF& a, const QRectF& b)
{
    return a.adjusted(-gap, -gap, gap, gap).intersects(b);
}

// The labels of one interval; false when two of them would touch. A label
// that would touch the value text is left out: the value comes first.
bool place(const RadialScaleInput& in, const std::vector<double>& majors, std::vector<RadialLabel>& out)
{
    out.clear();
    for (std::size_t i = 0; i + 1 < majors.size(); ++i) {
        RadialLabel label{majors[i], labelText(majors[i]), {}};
        label.box = labelBox(in, label.value, in.measure(label.text));
        if (!in.keepClear.isEmpty() && clashes(label.box, in.keepClear))
            continue;
        // Along the arc only neighbours can meet, and the last the first.
        const std::size_t n = out.size();
        for (std::size_t j = n > 2 ? n - 2 : 0; j < n; ++j)
            if (clashes(label.box, out[j].box))
                return false;
        if (n > 2 && clashes(label.box, out.front().box))
            return false;
        out.push_back(std::move(label));
    }
    return true;
}

} // namespace

double niceIntervalAtLeast(double x)
{
    if (!(x > smallestInterval) || !std::isfinite(x))
        return smallestInterval;
    return nice(x);
}

double nextNiceInterval(double interval)
{
    return nice(interval * (1 + 1e-6));
}

QString labelText(double value)
{
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

RadialScale layout(const RadialScaleInput& in)
{
    RadialScale scale;
    const double range = in.max - in.min;
    if (!(range > 0) || !std::isfinite(range) || !in.measure)
        return scale;
    const double arc = in.radius * qDegreesToRadians(in.sweep);
    const double most = std::clamp(std::floor(arc * labelsPer100px / 100.0), 1.0, mostLabels);
    double interval = niceIntervalAtLeast(range / most);
    for (int tries = 0; tries < maxTries; ++tries) {
        scale.interval = interval;
        scale.majors = majorValues(in.min, in.max, interval);
        if (place(in, scale.majors, scale.labels))
            return scale;
        interval = nextNiceInterval(interval);
    }
    scale.labels.clear();
    return scale;
}

} // namespace RadialScaleLayout
