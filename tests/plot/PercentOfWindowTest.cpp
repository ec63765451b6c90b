#include "plot/PercentOfWindow.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace curvista {
namespace {

std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// The product with the reciprocal gives the float of the quotient bit for bit: on values of
// every size, and on those whose quotient lies a few ulps from a halfway point between two
// floats, where the two could round apart.
TEST(PercentOfWindowTest, GivesTheQuotientsFloat) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-40, 40), unit(-1, 1);
    int nearHalf = 0;
    for (int i = 0; i < 2000000; ++i) {
        const double perPct =
            static_cast<float>(std::pow(10.0, exponent(random) / 4) * unit(random));
        double d = 0;
        if (i % 2 == 0) {
            d = unit(random) * std::pow(10.0, exponent(random));
        } else {
            // A quotient near the midpoint of two neighbouring floats.
            const float q = static_cast<float>(unit(random) * std::pow(10.0, exponent(random) / 6));
            const float next = std::nextafter(q, std::numeric_limits<float>::infinity());
            const double mid = (double(q) + double(next)) / 2;
            d = std::nextafter(mid * perPct, (random() & 1) ? 1e300 : -1e300);
            ++nearHalf;
        }
        const float expected = Hold(d / perPct);
        ASSERT_EQ(Bits(PercentOf(d, perPct, 1.0 / perPct)), Bits(expected))
            << "d " << d << " perPct " << perPct;
    }
    EXPECT_GT(nearHalf, 0);
    // Held and undefined values as Hold gives them.
    for (const double d : {1e30, -1e30, 0.0, -0.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(Bits(PercentOf(d, 0.5, 2.0)), Bits(Hold(d / 0.5))) << d;
    EXPECT_EQ(Bits(PercentOf(1, 0, std::numeric_limits<double>::infinity())), Bits(Hold(1 / 0.0)));
}

} // namespace
} // namespace curvista
