/*
 * Checks where the line through two points meets a given x (YAtX) or a given y (XAtY). Where the
 * slope is of no use, the coordinate of the first point is expected.
 */
#include "plot/AxisGeometry.h"

#include "plot/SameFloat.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

using test::SameFloat;

struct LineCase {
    const char* what;
    float v, x1, y1, x2, y2;
    float expected;
};

TEST(LineInterpolationTest, YAtX) {
    // The first line rises 20 over a width of 100, so halfway, at x 100, it stands at 10 + 50 *
    // 0.2 = 20.
    const LineCase cases[] = {
        {"through the right edge", 100, 50, 10, 150, 30, 20},
        {"vertical segment gives y1", 100, 40, 7, 40, 90, 7},
        {"slope held in single precision", 1, 0, 0, 3, 1, 1.0f / 3.0f},
        {"slope beyond the single range counts as vertical", 0, 0, 5, 1e-45f, 100, 5},
    };
    for (const LineCase& c : cases)
        EXPECT_TRUE(SameFloat(YAtX(c.v, c.x1, c.y1, c.x2, c.y2), c.expected)) << c.what;
}

TEST(LineInterpolationTest, XAtY) {
    const LineCase cases[] = {
        {"through the bottom edge", 0, 10, -10, 20, 10, 15},
        {"vertical segment gives x1", 100, 40, 7, 40, 190, 40},
        {"horizontal segment gives x1, no division by zero", 100, 30, 50, 80, 50, 30},
        {"slope lost in single precision gives x1", 100, 0, 0, 1e30f, 1e-20f, 0},
    };
    for (const LineCase& c : cases)
        EXPECT_TRUE(SameFloat(XAtY(c.v, c.x1, c.y1, c.x2, c.y2), c.expected)) << c.what;
}

} // namespace
} // namespace curvista
