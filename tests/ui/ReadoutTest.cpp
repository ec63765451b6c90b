// Values read off a drawn figure: the pointer's position in data units and the nearest point.
#include "ui/Readout.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

LoadedFigure TwoLines() {
    LoadedFigure f;
    f.lineCount = 2;
    f.linePoints.push_back(2);
    f.linePoints.push_back(1);
    f.x = {0, 10, 5};
    f.y = {0, 20, 12.5f};
    f.lineOffsets = {0, 2, 3};
    return f;
}

TEST(Readout, PointerInDataUnitsWithTheStepsPrecision) {
    const struct {
        AxisWindow w;
        bool polar;
        double xPct, yPct;
        const char* text;
    } cases[] = {
        {{0, 10, 2, 5, 0, 20, 5, 4}, false, 50, 25, "x = 5.0   y = 5.0"},
        {{0, 1, 0.05f, 20, -100, 100, 50, 4}, false, 12.34, 50, "x = 0.123   y = 0"},
        {{-10, 10, 2.5f, 8, -10, 10, 2.5f, 8}, true, 100, 50, "r = 10.0   angle = 0.0\xC2\xB0"},
        {{-10, 10, 2.5f, 8, -10, 10, 2.5f, 8}, true, 50, 25, "r = 5.0   angle = 270.0\xC2\xB0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointerReadout(c.w, c.polar, c.xPct, c.yPct), c.text);
}

TEST(Readout, NearestPointWithinReachOnly) {
    const LoadedFigure f = TwoLines();
    const AxisWindow w{0, 10, 2, 5, 0, 20, 5, 4};
    // A plot area of 100 by 200 pixels: a unit of x is 10 pixels, of y 10 pixels.
    const auto near = NearestPoint(f, w, false, 49, 62, 100, 200, 8);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->line, 2);
    EXPECT_EQ(near->point, 1);
    EXPECT_EQ(PointText(f, *near, "Surge line", false),
              "Line 2 (Surge line), point 1: x = 5, y = 12.5");
    EXPECT_FALSE(NearestPoint(f, w, false, 30, 30, 100, 200, 8));
    const auto last = NearestPoint(f, w, false, 100, 100, 100, 200, 8);
    ASSERT_TRUE(last);
    EXPECT_EQ(PointText(f, *last, "", false), "Line 1, point 2: x = 10, y = 20");
}

} // namespace
} // namespace curvista
