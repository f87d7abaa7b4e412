/*
 * Rounds a scale step up to 1, 2, 2.5 or 5 times a power of ten, with 0.01 as the floor. next
 * nudges a step up by a relative 1e-6 before rounding, so an already nice step moves on to the
 * following one; decimalsFor finds the fewest decimals, at most two, that the step needs.
 */
#include "niceinterval.h"

#include <cmath>

namespace NiceInterval {

namespace {

constexpr double smallest = 0.01;

double niceMantissaAtLeast(double m)
{
    for (double nice : {1.0, 2.0, 2.5, 5.0})
        if (m <= nice * (1 + 1e-9))
            return nice;
    return 10.0;
}

// Steps below 0.1 have no 2.5: 0.025 would need three decimals.
double nice(double x)
{
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    double m = niceMantissaAtLeast(x / decade);
    // Example: 0.025 gives decade 0.01 and m 2.5, which becomes 5, so the step is 0.05.
    if (m == 2.5 && decade < 0.1)
        m = 5.0;
    return m * decade;
}

} // namespace

double atLeast(double x)
{
    // NaN fails x > smallest and also gives 0.01.
    if (!(x > smallest) || !std::isfinite(x))
        return smallest;
    return nice(x);
}

double next(double interval)
{
    return nice(interval * (1 + 1e-6));
}

int decimalsFor(double interval)
{
    for (int decimals = 0; decimals < 2; ++decimals) {
        const double scaled = interval * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return 2;
}

} // namespace NiceInterval
