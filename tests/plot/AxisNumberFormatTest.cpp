/*
 * Compares the text of single-precision values with exact strings. The values lie around the
 * limits between the three patterns and on halves, where rounding shows, and the non-finite ones
 * are expected by name.
 */
#include "plot/AxisNumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace curvista {
namespace {

float TenStepsOfOneTenth() {
    float sum = 0;
    // The sum goes through a float variable at each step, so it picks up the rounding that leaves
    // it just off 1.
    for (int i = 0; i < 10; ++i)
        sum = sum + 0.1f;
    return sum; // 1.00000012 in single precision
}

struct FormatCase {
    float value;
    const char* text;
};

TEST(FormatAxisNumberTest, PatternsByMagnitude) {
    // The pattern is chosen before rounding: 0.9995 keeps the exponent form although it rounds up
    // to 1.00e+00, while 1 itself prints as "1.".
    const FormatCase cases[] = {
        {0, "0."},
        {-0.0f, "0."},
        // "####.##"
        {1, "1."},
        {12, "12."},
        {2.5f, "2.5"},
        {3.14159f, "3.14"},
        {-7.126f, "-7.13"},
        {999.996f, "1000."},
        {-999.996f, "-1000."},
        {TenStepsOfOneTenth(), "1."},
        // "#######."
        {1000, "1000."},
        {2500, "2500."},
        {123456.7f, "123457."},
        {1000.5f, "1001."},
        {999999.4f, "999999."},
        // "0.00e+00"
        {1000000, "1.00e+06"},
        {2000000, "2.00e+06"},
        {0.5f, "5.00e-01"},
        {0.25f, "2.50e-01"},
        {-0.5f, "-5.00e-01"},
        {0.999f, "9.99e-01"},
        {0.9995f, "1.00e+00"},
        {-0.001234f, "-1.23e-03"},
        {0.2f, "2.00e-01"},
        {0.4f, "4.00e-01"},
        {0.6f, "6.00e-01"},
        {3.4e38f, "3.40e+38"},
        {1e-40f, "1.00e-40"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatAxisNumber(c.value), c.text) << c.value;
}

TEST(FormatAxisNumberTest, HalvesGoAwayFromZeroOnTheSevenDigitDecimal) {
    // Rounding the binary value directly would turn 2.675f into 2.67. 1.0049 stays below the half,
    // so both its decimals become zeros and are dropped.
    const FormatCase cases[] = {
        {1.125f, "1.13"},                     // exactly a half in binary
        {-1.125f, "-1.13"}, {2.675f, "2.68"}, // 2.67499995 in binary, 2.675000 in seven digits
        {1.005f, "1.01"},   {0.1235f, "1.24e-01"}, {1.0049f, "1."},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatAxisNumber(c.value), c.text) << c.value;
}

TEST(FormatAxisNumberTest, NonFiniteValues) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(FormatAxisNumber(inf), "inf");
    EXPECT_EQ(FormatAxisNumber(-inf), "-inf");
    EXPECT_EQ(FormatAxisNumber(std::numeric_limits<float>::quiet_NaN()), "nan");
}

} // namespace
} // namespace curvista
