#pragma once

#include "model/propertyvalue.h"

#include <optional>
#include <vector>

// The numbers of a slider: range, step, labels and ticks, read from a map
// and made safe to draw (no endless tick loops, no snapping by a zero step).
struct SliderScale {
    double min = 0.0;
    double max = 0.0;
    double step = 0.0;     // <= 0: no snapping
    double interval = 0.0; // <= 0: no labels or major ticks
    int minorPerInterval = 0;

    // More labels than this are not drawn (they could not be read anyway).
    static constexpr int maxMajorTicks = 200;
    static constexpr int maxMinorPerInterval = 50;

    static SliderScale from(const PropertyMap& map);

    // A step finer than this share of the range cannot be told from a
    // continuous move; it would only overflow the snapping.
    static constexpr double finestStepShare = 1e-12;

    bool valid() const { return max > min; }
    // Whether values are put on steps; else the thumb moves continuously.
    bool snaps() const;
    // Where a value lies, 0 at the minimum and 1 at the maximum.
    double fraction(double value) const;
    // The value at a fraction of the track, snapped to the step.
    double valueAt(double fraction) const;
    // Clamped to the range and put on the nearest step from the minimum,
    // rounded to the decimals of the step and the minimum, so that 6 steps of
    // 0.1 are 0.6 and not 0.6000000000000001.
    double snapped(double value) const;
    // The digits after the point of a number's shortest decimal form; none
    // beyond 15 (no double holds more).
    static std::optional<int> decimalPlaces(double value);
    // One key press: a step, or a hundredth of the range without one.
    double keyStep() const;
    // Values of the labels and major ticks, from the minimum; empty when there
    // would be too many.
    std::vector<double> majorTicks() const;
    std::vector<double> minorTicks() const;

    bool operator==(const SliderScale&) const = default;
};
