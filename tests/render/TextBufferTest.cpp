// The numbers the document writers put into SVG and PDF: PDF has no exponent form, so every
// decimal must come out as plain digits, whatever the value.

#include "render/TextBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace curvista {
namespace {

TEST(TextBufferTest, NumbersAreWrittenInTheFormsTheDocumentsRead) {
    std::string out;
    TextBuffer buffer([&out](std::string_view bytes) { out.append(bytes); }, 64);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* decimal2; // PutDecimal(value, 2)
        const char* number;   // PutNumber(value)
    } cases[] = {
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {-12345, "-12345", "-12345"},
        {999999999999999.0, "999999999999999", "999999999999999"},
        {12.3, "12.3", "12.3"},
        {-0.004, "0", "-0.004"},
        {0.005, "0.01", "0.005"},
        {-7.25, "-7.25", "-7.25"},
        {1234567.891, "1234567.89", "1.23457e+06"},
        {1e20, "0", "1e+20"},
        {nan, "0", "0"},
        {inf, "0", "0"},
        {-inf, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        out.clear();
        buffer.PutDecimal(c.value, 2);
        buffer.Flush();
        EXPECT_EQ(out, c.decimal2);
        out.clear();
        buffer.PutNumber(c.value);
        buffer.Flush();
        EXPECT_EQ(out, c.number);
    }
}

// A small buffer hands everything on in order, across its blocks, and counts every byte.
TEST(TextBufferTest, EveryByteReachesTheSinkInOrder) {
    std::string out, expected;
    TextBuffer buffer([&out](std::string_view bytes) { out.append(bytes); }, 64);
    for (int i = 0; i < 1000; ++i) {
        buffer.PutInteger(i);
        buffer.Put(i % 7 == 0 ? std::string(100, 'x') : std::string(" "));
        expected += std::to_string(i) + (i % 7 == 0 ? std::string(100, 'x') : std::string(" "));
    }
    EXPECT_EQ(buffer.Total(), expected.size());
    buffer.Flush();
    EXPECT_EQ(out, expected);
}

} // namespace
} // namespace curvista
