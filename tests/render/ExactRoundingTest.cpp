#include "render/ExactRounding.h"

#include "render/PageGeometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace curvista {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The rounding of the product, none where the quotient decides.
std::optional<double> WholeByProduct(double product) {
    double whole = 0;
    return WholeOfProduct(product, whole) ? std::optional(whole) : std::nullopt;
}
std::optional<float> FloatByProduct(double product) {
    float single = 0;
    return FloatOfProduct(product, single) ? std::optional(single) : std::nullopt;
}

// A double a few ulps away from v, on either side.
double Nudged(double v, std::mt19937_64& random) {
    const int ulps = static_cast<int>(random() % 9) - 4;
    for (int i = 0; i < std::abs(ulps); ++i)
        v = std::nextafter(v, ulps < 0 ? -kInf : kInf);
    return v;
}

// Next to a halfway point the product leaves the rounding to the quotient; a margin away it
// rounds.
TEST(ExactRoundingTest, TheQuotientDecidesWithinTheMarginOfAHalf) {
    const double step = 0x1p-23; // of the floats from 1 to 2
    const double mid = 1 + step / 2;
    const struct {
        double product;
        std::optional<double> whole;
        std::optional<float> single;
    } cases[] = {
        {2.5, std::nullopt, 2.5f},
        {2.5 - 5e-6, std::nullopt, 2.499995f},
        {2.5 + 5e-6, std::nullopt, 2.500005f},
        {2.5 - 2e-5, 2, 2.49998f},
        {2.5 + 2e-5, 3, 2.50002f},
        {-2.5, std::nullopt, -2.5f},
        {-2.5 - 2e-5, -3, -2.50002f},
        {7, 7, 7},
        {-0.25, 0, -0.25f},
        {mid, 1, std::nullopt},
        {mid - 5e-6 * step, 1, std::nullopt},
        {mid + 5e-6 * step, 1, std::nullopt},
        {mid - 2e-5 * step, 1, 1},
        {mid + 2e-5 * step, 1, static_cast<float>(1 + step)},
        {-mid, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeByProduct(c.product), c.whole) << c.product;
        EXPECT_EQ(FloatByProduct(c.product), c.single) << c.product;
    }
}

// The products the drawing places points by round as the quotients they stand for, or leave
// it to them: on random values, on values whose quotient lies a few ulps from a halfway point,
// where the two could round apart, and on those at the margin's distance from one.
TEST(ExactRoundingTest, ProductsRoundAsTheirQuotients) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1, 1), positive(0.01, 1);
    std::uniform_int_distribution<int> wholeUnits(-900000, 900000);
    int decided[3] = {}, left[3] = {}, wrong = 0;
    for (int i = 0; i < 600000; ++i) {
        const int kind = i % 3; // random, at a half, at the margin from a half
        const auto check = [&](const char* what, auto rounded, auto quotient) {
            if (!rounded) {
                ++left[kind];
            } else if (++decided[kind]; *rounded != quotient && ++wrong <= 5) {
                ADD_FAILURE() << what << ": the product rounds to " << *rounded
                              << ", the quotient to " << quotient;
            }
        };
        // Steps from the nearest halfway point.
        const double off = kind == 2 ? (random() & 1 ? kHalfwayMargin : -kHalfwayMargin) : 0;
        const auto nearHalf = [&](double units) { return units + 0.5 + off; };

        // A page position onto device units: (v - origin) / span * size with the reciprocal
        // size / span.
        const double size = 20000 * positive(random), span = 20000 * positive(random);
        const double origin = 20000 * unit(random), perUnit = size / span;
        const double v = kind == 0
                             ? origin + span * 40 * unit(random)
                             : Nudged(nearHalf(wholeUnits(random)) / perUnit + origin, random);
        check("page point", WholeByProduct((v - origin) * perUnit),
              Whole((v - origin) / span * size));

        // Percent of a rectangle onto device units: the page point of OnRect placed, by one
        // product and sum.
        DeviceRect rect;
        rect.Width = 15000 * positive(random);
        const auto pct = static_cast<float>(120 * unit(random));
        rect.Left = kind == 0 ? 20000 * unit(random)
                              : Nudged(nearHalf(wholeUnits(random) % 20000) / perUnit + origin -
                                           pct / 100.0 * rect.Width,
                                       random);
        const double page = OnRect(rect, pct, 0).x;
        check("percent of a rectangle",
              WholeByProduct(pct * (rect.Width / 100 * perUnit) + (rect.Left - origin) * perUnit),
              Whole((page - origin) / span * size));

        // Data onto percent of the axis window, in floats: d / perPct with the reciprocal.
        const double perPct = static_cast<float>(std::pow(10.0, 10 * unit(random)) * unit(random));
        double d = unit(random) * std::pow(10.0, 8 * unit(random));
        if (kind != 0) {
            const float q = static_cast<float>(d);
            const double step = std::nextafter(q, std::numeric_limits<float>::infinity()) - q;
            d = Nudged((q + (0.5 + off) * step) * perPct, random);
        }
        check("percent of the axis window", FloatByProduct(d * (1.0 / perPct)),
              static_cast<float>(d / perPct));
    }
    EXPECT_EQ(wrong, 0);
    // Random values round by the product, those at halves by the quotient; at the margin both.
    EXPECT_GT(decided[0], 599000);
    EXPECT_EQ(decided[1], 0);
    EXPECT_GT(decided[2], 100000);
    EXPECT_GT(left[2], 100000);
}

} // namespace
} // namespace curvista
