#pragma once

#include <QString>

// Scale steps that read well: 1, 2, 2.5 and 5 times a power of ten, for the
// gauge's labels, the chart's axes and the slider's labels alike.
namespace NiceInterval {

// The smallest nice step at or above x (none below 0.01, since labels show
// two decimals at most).
double atLeast(double x);
// The next nice step above one.
double next(double interval);
// The decimals a label needs to show every multiple of the step exactly.
int decimalsFor(double interval);

} // namespace NiceInterval
