/*
 * Checks how numbers are laid out as text. RoundedDecimal and ShortestDecimal choose the digits,
 * and WriteGeneral places them with a sign position, a decimal point and, for large or small
 * values, an exponent. Tables cover chosen singles and doubles, and a sweep compares the rounded
 * form with printf. ShortestText is checked apart because its layout differs.
 */
#include "data/NumberLayout.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace curvista {
namespace {

// WriteGeneral returns the number of characters written, which sets the string's length. In these
// tests fixedBelow is the power of ten from which the exponent form is used: with 7, 9999999 stays
// fixed and 10000000 becomes 1E+07.
std::string General(const Decimal& d, int fixedBelow) {
    char text[kGeneralBytes];
    return {text, WriteGeneral(text, d, fixedBelow)};
}

// The general layout of singles: rounded to seven digits, as the plotter file writes them, and
// with the fewest digits that read back, as dialog boxes show them.
TEST(NumberLayoutTest, SinglesInTheGeneralLayout) {
    // A positive number gets a blank where the minus would stand, and -0 is written like 0.
    // 9999999.5f is already 10000000 as a float, hence 1E+07 in both columns. 16777216 loses its
    // last digit when rounded to seven but keeps all eight in the shortest form. For small values
    // the exponent starts between 1e-4 and 1e-5.
    const struct {
        float value;
        const char* sevenDigits;
        const char* shortest;
    } cases[] = {
        {0, " 0", " 0"},
        {-0.0f, " 0", " 0"},
        {1, " 1", " 1"},
        {-1, "-1", "-1"},
        {12, " 12", " 12"},
        {90, " 90", " 90"},
        {0.25f, " .25", " .25"},
        {-0.25f, "-.25", "-.25"},
        {-0.5f, "-.5", "-.5"},
        {1.5f, " 1.5", " 1.5"},
        {10.5f, " 10.5", " 10.5"},
        {0.375f, " .375", " .375"},
        {57.296f, " 57.296", " 57.296"},
        {-179.9997f, "-179.9997", "-179.9997"},
        {1000.5f, " 1000.5", " 1000.5"},
        {-3.3333333f, "-3.333333", "-3.3333333"},
        {1234567, " 1234567", " 1234567"},
        {9999999, " 9999999", " 9999999"},
        {9999999.5f, " 1E+07", " 1E+07"},
        {12345678, " 1.234568E+07", " 1.2345678E+07"},
        {-15000000, "-1.5E+07", "-1.5E+07"},
        {16777216, " 1.677722E+07", " 1.6777216E+07"},
        {0.1f, " .1", " .1"},
        {1e-3f, " .001", " .001"},
        {1e-4f, " .0001", " .0001"},
        {1.234567e-4f, " .0001234567", " .0001234567"},
        {1e-5f, " 1E-05", " 1E-05"},
        {-2.5e-10f, "-2.5E-10", "-2.5E-10"},
        {1e30f, " 1E+30", " 1E+30"},
        {3e38f, " 3E+38", " 3E+38"},
        {std::numeric_limits<float>::max(), " 3.402823E+38", " 3.4028235E+38"},
        {1e-45f, " 1.401298E-45", " 1E-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(General(RoundedDecimal(c.value, 7), 7), c.sevenDigits) << c.value;
        EXPECT_EQ(General(ShortestDecimal(c.value), 7), c.shortest) << c.value;
    }
}

// Doubles carry fifteen digits: the fixed form reaches that far.
TEST(NumberLayoutTest, DoublesInTheGeneralLayout) {
    // 0.1 + 0.2 needs 17 digits to read back, so the shortest form is not limited to the 15 that
    // bound the fixed form.
    const struct {
        double value;
        const char* shortest;
    } cases[] = {
        {0.1, " .1"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {-2.5e-300, "-2.5E-300"},
        {0.1 + 0.2, " .30000000000000004"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), " 5E-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(General(ShortestDecimal(c.value), 15), c.shortest) << c.value;
}

// Across every binary exponent, seven rounded digits are printf's %.7G (in the C locale) with
// the sign position and without the zero before the point.
TEST(NumberLayoutTest, SevenDigitsAreTheGeneralFormatOfPrintf) {
    // Starts at the smallest subnormal and ends before 0x7f800000, the bits of infinity, so each
    // value is finite and not zero. The step of 799819 is under a tenth of the 8388608 patterns
    // that share an exponent, so none is missed.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 7919u * 101u) {
        for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            char general[32];
            std::snprintf(general, sizeof general, "%.7G", static_cast<double>(value));
            std::string_view text = general;
            std::string expected = text[0] == '-' ? "-" : " ";
            if (text[0] == '-') text.remove_prefix(1);
            // Must come after the minus is removed, so that -0.25 also loses its zero and becomes
            // -.25.
            if (text.starts_with("0.")) text.remove_prefix(1);
            expected.append(text);
            ASSERT_EQ(General(RoundedDecimal(value, 7), 7), expected) << general;
        }
    }
}

// Unlike the general layout, this one has no blank for the sign, keeps the zero before the point
// and writes a small e.
TEST(NumberLayoutTest, ShortestTextReadsBack) {
    EXPECT_EQ(ShortestText(1.5f), "1.5");
    EXPECT_EQ(ShortestText(-0.1f), "-0.1");
    EXPECT_EQ(ShortestText(1e30f), "1e+30");
    EXPECT_EQ(ShortestText(std::numeric_limits<float>::infinity()), "inf");
}

} // namespace
} // namespace curvista
