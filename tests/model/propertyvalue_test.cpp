#include "model/propertyvalue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A real's text form, as labels, gauges, the panel and the log show it.
TEST(DoubleText, PositionalWithAFractionAndAnExponentOnlyAtTheExtremes)
{
    const std::pair<double, const char*> cases[] = {
        {100.0, "100.0"},
        {600000.0, "600000.0"},
        {1e6, "1000000.0"},
        {-2.5e7, "-25000000.0"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {0.1, "0.1"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {-1.25e-10, "-1.25e-10"},
        {0.0, "0.0"},
        {5e-324, "5e-324"},
        {INFINITY, "Infinity"},
        {NAN, "NaN"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(doubleText(value), text) << value;
}

} // namespace
