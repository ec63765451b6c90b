#include "data/NumberParse.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

struct NumberCase {
    const char* text;
    NumberStatus status;
    double value; // as a double; singles are compared after rounding to float
};

TEST(NumberParseTest, SingleAndDouble) {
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
        float single = -1;
        EXPECT_EQ(ParseSingle(c.text, single), c.status) << c.text;
        if (c.status == NumberStatus::Ok) {
            EXPECT_EQ(single, static_cast<float>(c.value)) << c.text;
        }
    }
    double real = 0;
    EXPECT_EQ(ParseDouble("1e39", real), NumberStatus::Ok);
    EXPECT_EQ(real, 1e39);
    EXPECT_EQ(ParseDouble("1e309", real), NumberStatus::Overflow);
}

} // namespace
} // namespace curvista
