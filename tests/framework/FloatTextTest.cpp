/*
 * Fixes the exact texts floats are turned into, first in the shortest form and then with a limited
 * number of decimals.
 */
#include "framework/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Varnok {
namespace {

// Plain digits are used from 0.0001 up to just below 10^7; outside that range an exponent with a
// sign and at least two digits follows. So 1234567 stays as it is and 1e7 becomes 1E+07.
TEST(FloatTextTest, DefaultTextIsShortestWithAnExponentOutsideItsRange) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {-3.0f, "-3"},
        {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.000015f, "-1.5E-05"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.2345678E+07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text);
}

TEST(FloatTextTest, UpToSomeDecimalsDropsTrailingZeros) {
    EXPECT_EQ(FloatTextUpTo(1.234f, 2), "1.23");
    EXPECT_EQ(FloatTextUpTo(1.5f, 2), "1.5");
    EXPECT_EQ(FloatTextUpTo(999.999f, 2), "1000");
    EXPECT_EQ(FloatTextUpTo(1.25f, 1), "1.3");
    EXPECT_EQ(FloatTextUpTo(-2.04f, 1), "-2");
}

}  // namespace
}  // namespace Varnok
