#include "plot/ZoomScaling.h"

#include "plot/SameFloat.h"

#include <gtest/gtest.h>

#include <optional>

namespace curvista {
namespace {

using test::SameFloat;

struct Limits {
    float xMin, xMax;
    int xMajor;
    float yMin, yMax;
    int yMajor;
};

GrfFigure XyBlock() {
    GrfFigure block;
    block.grfIfAuto = 1;
    block.grfLineCount = 1;
    block.lines.resize(1);
    return block;
}

// The fixed limits a zoom asks for are those the automatic scaling gives data spanning the
// request, in the direction the window is drawn, each limit the single nearest to its decimal
// value; none that single precision cannot divide.
TEST(ZoomScalingTest, AnXyRequestGetsTheAutomaticScalingsDivisions) {
    struct Case {
        const char* name;
        ZoomRequest request;
        std::optional<Limits> expected;
    } const cases[] = {
        {"both axes", {0.23, 0.46, 0.33, 0.78}, Limits{0.2f, 0.5f, 3, 0.3f, 0.8f, 5}},
        {"an axis drawn from high to low", {0.46, 0.23, -30, -3}, Limits{0.5f, 0.2f, 3, -30, 0, 3}},
        {"a range above five steps doubles the step", {3, 9.5, 0, 7}, Limits{2, 10, 4, 0, 8, 4}},
        {"far from zero", {101325, 101328, 0, 1}, Limits{101325, 101329, 4, 0, 2, 2}},
        {"finer than single precision divides", {1000, 1000.001, 0, 1}, std::nullopt},
        {"beyond the single range", {0, 1e39, 0, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto zoomed = ZoomScaling(XyBlock(), c.request, 4);
        ASSERT_EQ(zoomed.has_value(), c.expected.has_value());
        if (!zoomed) continue;
        EXPECT_EQ(zoomed->grfIfAuto, 0);
        EXPECT_TRUE(zoomed->lines.empty()); // the lines keep the figure's own rows
        EXPECT_TRUE(SameFloat(zoomed->grfXMin, c.expected->xMin));
        EXPECT_TRUE(SameFloat(zoomed->grfXMax, c.expected->xMax));
        EXPECT_EQ(zoomed->grfXMajor, c.expected->xMajor);
        EXPECT_TRUE(SameFloat(zoomed->grfYMin, c.expected->yMin));
        EXPECT_TRUE(SameFloat(zoomed->grfYMax, c.expected->yMax));
        EXPECT_EQ(zoomed->grfYMajor, c.expected->yMajor);
    }
}

// A polar zoom is about the centre: the radius 10^n or 5 x 10^n at or above the one asked for.
TEST(ZoomScalingTest, APolarRequestGetsANiceRadius) {
    struct Case {
        double asked;
        std::optional<float> radius;
    } const cases[] = {{4, 5.0f}, {5, 5.0f}, {5.5, 10.0f}, {10, 10.0f}, {0.3, 0.5f}, {0, {}}};
    GrfFigure block = XyBlock();
    block.grfPolar = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const auto zoomed = ZoomScaling(block, {0, c.asked, 0, 0}, 4);
        ASSERT_EQ(zoomed.has_value(), c.radius.has_value());
        if (zoomed) {
            EXPECT_TRUE(SameFloat(zoomed->grfXMax, *c.radius));
        }
    }
    EXPECT_FALSE(ZoomScaling(block, {0, 4, 0, 0}, 0)) << "a grid without radial divisions";
}

TEST(ZoomScalingTest, APanMovesTheWindowByWholeSteps) {
    const AxisWindow window{0, 1, 0.2f, 5, 0, 1, 0.2f, 5};
    const auto moved = ShiftedScaling(XyBlock(), window, 1, -2);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->grfXMin, 0.2, 1e-6);
    EXPECT_NEAR(moved->grfXMax, 1.2, 1e-6);
    EXPECT_NEAR(moved->grfYMin, -0.4, 1e-6);
    EXPECT_NEAR(moved->grfYMax, 0.6, 1e-6);
    EXPECT_EQ(moved->grfXMajor, 5);
    EXPECT_EQ(moved->grfYMajor, 5);
    EXPECT_FALSE(ShiftedScaling(XyBlock(), {0, 1e38f, 1e37f, 10, 0, 1, 0.2f, 5}, 1000000, 0));
}

} // namespace
} // namespace curvista
