#include "sliderscale.h"

#include "viewvalues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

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

namespace {
// Half the range: finite whatever the ends, where max - min may overflow.
double halfSpan(const SliderScale& s)
{
    return s.max / 2 - s.min / 2;
}

// A value on the steps has no more decimals than the step and the minimum;
// the sums of binary fractions add noise beyond them.
double roundedToStepPlaces(const SliderScale& s, double v)
{
    const auto step = SliderScale::decimalPlaces(s.step);
    const auto start = SliderScale::decimalPlaces(s.min);
    if (!step || !start)
        return v;
    const double scale = std::pow(10.0, std::max(*step, *start));
    // Beyond 2^53 a double holds no fraction to round.
    if (!(std::abs(v) * scale < 9.0e15))
        return v;
    return std::round(v * scale) / scale + 0.0;
}
} // namespace

bool SliderScale::snaps() const
{
    return valid() && step > 0.0 && std::isfinite(step) && step / 2 >= halfSpan(*this) * finestStepShare;
}

double SliderScale::fraction(double value) const
{
    return scaleFraction(value, min, max);
}

double SliderScale::snapped(double value) const
{
    if (!valid())
        return min;
    double v = std::clamp(std::isfinite(value) ? value : min, min, max);
    if (snaps()) {
        // Here max - min is at most 1e12 steps, so neither the quotient nor
        // the product overflows.
        v = min + std::round((v - min) / step) * step;
        // The last step may pass the maximum; the range wins.
        if (v > max)
            v -= step;
        v = std::clamp(roundedToStepPlaces(*this, v), min, max);
    }
    return v;
}

std::optional<int> SliderScale::decimalPlaces(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char text[40];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    if (written.ec != std::errc())
        return std::nullopt;
    std::string_view digits(text, size_t(written.ptr - text));
    int exponent = 0;
    if (const size_t e = digits.find('e'); e != std::string_view::npos) {
        std::from_chars(digits.data() + e + 1 + (digits[e + 1] == '+' ? 1 : 0), digits.data() + digits.size(),
                        exponent);
        digits = digits.substr(0, e);
    }
    const size_t point = digits.find('.');
    const int fraction = point == std::string_view::npos ? 0 : int(digits.size() - point - 1);
    const int places = std::max(0, fraction - exponent);
    return places <= 15 ? std::optional(places) : std::nullopt;
}

double SliderScale::valueAt(double f) const
{
    return snapped(std::lerp(min, max, std::clamp(f, 0.0, 1.0)));
}

double SliderScale::keyStep() const
{
    return snaps() ? step : halfSpan(*this) / 50.0;
}

std::vector<double> SliderScale::majorTicks() const
{
    std::vector<double> out;
    // Written so that an overflowing range or interval gives no ticks.
    const double intervals = valid() && interval > 0.0 ? halfSpan(*this) / interval * 2 : NAN;
    if (!(intervals <= maxMajorTicks))
        return out;
    const int count = int(std::floor(intervals + 1e-9));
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
