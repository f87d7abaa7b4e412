#include "sliderscale.h"

#include "viewvalues.h"

#include <cmath>

using namespace ViewValues;

SliderScale SliderScale::from(const PropertyMap& map)
{
    SliderScale s;
    s.min = numberOr(map, QStringLiteral("widgetMinValue"), 0.0);
    s.max = numberOr(map, QStringLiteral("widgetMaxValue"), 0.0);
    s.step = numberOr(map, QStringLiteral("widgetStepSize"), 0.0);
    s.interval = numberOr(map, QStringLiteral("widgetLabelInterval"), 0.0);
    s.minorPerInterval =
        wholeIn(map.value(QStringLiteral("widgetMinorTicksPerInterval")), 0, maxMinorPerInterval).value_or(0);
    return s;
}

double SliderScale::fraction(double value) const
{
    if (!valid() || !std::isfinite(value))
        return 0.0;
    return std::clamp((value - min) / (max - min), 0.0, 1.0);
}

double SliderScale::snapped(double value) const
{
    if (!valid())
        return min;
    double v = std::clamp(std::isfinite(value) ? value : min, min, max);
    if (step > 0.0 && std::isfinite(step)) {
        v = min + std::round((v - min) / step) * step;
        // The last step may pass the maximum; the range wins.
        if (v > max)
            v -= step;
        v = std::clamp(v, min, max);
    }
    return v;
}

double SliderScale::valueAt(double f) const
{
    return snapped(min + std::clamp(f, 0.0, 1.0) * (max - min));
}

double SliderScale::keyStep() const
{
    return step > 0.0 && std::isfinite(step) ? step : (max - min) / 100.0;
}

std::vector<double> SliderScale::majorTicks() const
{
    std::vector<double> out;
    if (!valid() || !(interval > 0.0) || (max - min) / interval > maxMajorTicks)
        return out;
    const int count = int(std::floor((max - min) / interval + 1e-9));
    out.reserve(size_t(count) + 1);
    for (int i = 0; i <= count; ++i)
        out.push_back(min + i * interval);
    return out;
}

std::vector<double> SliderScale::minorTicks() const
{
    std::vector<double> out;
    const std::vector<double> majors = majorTicks();
    if (majors.empty() || minorPerInterval <= 0)
        return out;
    const double gap = interval / (minorPerInterval + 1);
    for (double major : majors)
        for (int j = 1; j <= minorPerInterval; ++j) {
            const double v = major + j * gap;
            if (v < max)
                out.push_back(v);
        }
    return out;
}
