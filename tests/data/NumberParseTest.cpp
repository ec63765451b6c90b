/*
 * Checks the parsers that turn a whole item of text into a single, a double, a 32-bit integer or a
 * 16-bit integer, each returning a NumberStatus and storing the value through a reference. It also
 * checks NumberLength, which measures the number at the start of a text and accepts anything after
 * it.
 */
#include "data/NumberParse.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

struct NumberCase {
    const char* text;
    NumberStatus status;
    // Meaningful only when status is Ok; the other rows hold 0 as a filler.
    double value; // as a double; singles are compared after rounding to float
};

TEST(NumberParseTest, SingleAndDouble) {
    // D and d mark an exponent just as e does, and an empty text is 0. A result too small for a
    // float is Ok and 0, while one too large is Overflow, however long the exponent: 0.001e400 is
    // 1e397 and overflows despite its leading zeros. Words such as nan and infinity are no numbers
    // here.
    const NumberCase cases[] = {
        {"0", NumberStatus::Ok, 0},
        {"-12.5", NumberStatus::Ok, -12.5},
        {"1.5D+03", NumberStatus::Ok, 1500},
        {"2.5d-1", NumberStatus::Ok, 0.25},
        {"+7", NumberStatus::Ok, 7},
        {"", NumberStatus::Ok, 0},
        {"3.4e38", NumberStatus::Ok, 3.4e38},
        {"0.0000001e-300", NumberStatus::Ok, 0},
        {"1000e-1000", NumberStatus::Ok, 0},
        {"0.001e400", NumberStatus::Overflow, 0},
        {"-1e39", NumberStatus::Overflow, 0},
        {"7e9223372036854775807", NumberStatus::Overflow, 0},
        {"7e-9223372036854775807", NumberStatus::Ok, 0},
        {"0.01e99999999999999999999", NumberStatus::Overflow, 0},
        {"1e", NumberStatus::NotANumber, 0},
        {"+-1", NumberStatus::NotANumber, 0},
        {"0x10", NumberStatus::NotANumber, 0},
        {"1.2.3", NumberStatus::NotANumber, 0},
        {"-", NumberStatus::NotANumber, 0},
        {"nan", NumberStatus::NotANumber, 0},
        {"-infinity", NumberStatus::NotANumber, 0},
    };
    for (const NumberCase& c : cases) {
        // Not 0, so the rows that expect 0 show that the parser stored it.
        float single = -1;
        EXPECT_EQ(ParseSingle(c.text, single), c.status) << c.text;
        if (c.status == NumberStatus::Ok) {
            EXPECT_EQ(single, static_cast<float>(c.value)) << c.text;
        }
    }
    double real = 0;
    // 1e39 overflows a single but fits a double, whose limit lies near 1.8e308.
    EXPECT_EQ(ParseDouble("1e39", real), NumberStatus::Ok);
    EXPECT_EQ(real, 1e39);
    EXPECT_EQ(ParseDouble("1e309", real), NumberStatus::Overflow);
}

TEST(NumberParseTest, IntegersRoundHalfToEvenWithinTheirRange) {
    struct Case {
        const char* text;
        NumberStatus integer; // 32-bit
        NumberStatus shortInteger;
        // The rounded value, for whichever of the two types accepts the text.
        int value;
    };
    // The range applies after rounding to even. 32767.5 becomes 32768, which fits only 32 bits,
    // but -32768.5 becomes -32768 and fits both. In the same way 2147483647.5 overflows while
    // -2147483648.5 does not. That lowest value is written as -2147483647 - 1 because 2147483648
    // is no int literal.
    const Case cases[] = {
        {"32767", NumberStatus::Ok, NumberStatus::Ok, 32767},
        {"-32768", NumberStatus::Ok, NumberStatus::Ok, -32768},
        {"32767.5", NumberStatus::Ok, NumberStatus::Overflow, 32768},
        {"-32768.5", NumberStatus::Ok, NumberStatus::Ok, -32768},
        {"3.2767D4", NumberStatus::Ok, NumberStatus::Ok, 32767},
        {"32768", NumberStatus::Ok, NumberStatus::Overflow, 32768},
        {"-32769", NumberStatus::Ok, NumberStatus::Overflow, -32769},
        {"2147483647", NumberStatus::Ok, NumberStatus::Overflow, 2147483647},
        {"2147483647.5", NumberStatus::Overflow, NumberStatus::Overflow, 0},
        {"-2147483648.5", NumberStatus::Ok, NumberStatus::Overflow, -2147483647 - 1},
        {"1e400", NumberStatus::Overflow, NumberStatus::Overflow, 0},
        {"12x", NumberStatus::NotANumber, NumberStatus::NotANumber, 0},
    };
    for (const Case& c : cases) {
        std::int32_t integer = 0;
        std::int16_t shortInteger = 0;
        EXPECT_EQ(ParseInteger(c.text, integer), c.integer) << c.text;
        EXPECT_EQ(ParseShort(c.text, shortInteger), c.shortInteger) << c.text;
        if (c.integer == NumberStatus::Ok) {
            EXPECT_EQ(integer, c.value) << c.text;
        }
        if (c.shortInteger == NumberStatus::Ok) {
            EXPECT_EQ(shortInteger, c.value) << c.text;
        }
    }
}

// The number at the start of a text, as a dialog box reads it and as the parses check a
// whole item.
TEST(NumberParseTest, NumberLengthTakesTheLeadingNumber) {
    // An exponent counts only with a digit in it: "1e+x" has length 1, "2E-1x" has 4. A sign or
    // point alone gives 0. The range is not checked, so "7e99999" counts in full.
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {
        {"12.5", 4},  {"-.5", 3}, {"+3", 2},  {"5.", 2},      {"1e3", 3},     {"1D2x", 3},
        {"2E-1x", 4}, {"1e", 1},  {"1e+", 1}, {"1e+x", 1},    {"2.5.1", 3},   {"14pt", 2},
        {"", 0},      {"abc", 0}, {"-", 0},   {".", 0},       {"- 5", 0},     {"+-1", 0},
        {"0x10", 1},  {"1 2", 1}, {"nan", 0}, {"7e99999", 7}, {"1.5d+03", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberLength(c.text), c.length) << c.text;
}

} // namespace
} // namespace curvista
