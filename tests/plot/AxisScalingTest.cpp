/*
 * Tests the way from a figure's points to the window its axes are drawn in: the extents of the
 * data, the scaling of one axis or of a polar radius, and the whole window as IFAUTO selects it.
 * Figure and Grf build the inputs, RecordingMessages collects the warnings, and Check runs a table
 * row through ChooseAxisWindow. Results are compared as single-precision values, so an expected
 * number can be the rounded outcome of repeated divisions, such as 0.00199999986, and not the
 * plain decimal.
 */
#include "plot/AxisScaling.h"

#include "TestFiles.h"
#include "plot/SameFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace curvista {
namespace {

using test::RecordingMessages;
using test::SameFloat;

using Points = std::vector<std::vector<std::pair<float, float>>>; // (x, y) per line

// Lays the lines end to end in x and y and notes where each one starts, with a last offset for the
// end of the data. Lines of 3 and 2 points give the offsets 0, 3, 5; an empty line repeats the
// offset before it.
LoadedFigure Figure(const Points& lines) {
    LoadedFigure figure;
    figure.lineCount = static_cast<int>(lines.size());
    figure.lineOffsets.push_back(0);
    for (const auto& line : lines) {
        figure.linePoints.push_back(static_cast<int>(line.size()));
        for (const auto& [x, y] : line) {
            figure.x.push_back(x);
            figure.y.push_back(y);
        }
        figure.lineOffsets.push_back(static_cast<std::int64_t>(figure.x.size()));
    }
    return figure;
}

const std::string kOverflow =
    "WARNING: Values have overflowed the major axis division calculation.";
const std::string kNegativeRadius = "Negative radius value detected...";
const std::string kInvalidCartesian = "Invalid IFAUTO value (cartesian) ...";
const std::string kInvalidPolar = "Invalid IFAUTO value (polar) ...";
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FindDataExtentsTest, CoversEveryLine) {
    const DataExtents e = FindDataExtents(Figure({{{3, -1}, {7, 2}}, {{-4, 9}, {5, 0.5f}}}));
    EXPECT_TRUE(SameFloat(e.dataXMin, -4));
    EXPECT_TRUE(SameFloat(e.dataXMax, 7));
    EXPECT_TRUE(SameFloat(e.dataYMin, -1));
    EXPECT_TRUE(SameFloat(e.dataYMax, 9));
}

// The extents are those of the scan in order, bit for bit: NaNs skipped (unless the first
// point is one), ties kept, the first zero kept where the extreme is a zero of either sign, on
// lines of every length around the scan's lane count.
TEST(FindDataExtentsTest, AgreesBitForBitWithTheScanInOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two zeros have to stay first: for points after the first, pick takes index 0 or 1 in
    // about four cases out of five.
    const std::vector<float> pool = {0.0f, -0.0f, 1.5f, -2.25f, nan, kInf, -kInf, 7.0f, 1e-40f};
    // The fixed seed draws the same trials on every run, so the trial number in a failure message
    // identifies the data.
    std::mt19937 random(7);
    // Comparing bits tells -0 from 0 and lets a NaN equal itself; == on floats does neither.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (int trial = 0; trial < 2000; ++trial) {
        Points lines(1 + random() % 3);
        for (auto& line : lines) {
            const std::size_t n = random() % 40;
            // Any value first, then mostly signed zeros, so that a zero is often an extreme
            // that the first point did not give.
            const auto pick = [&](std::size_t i) {
                return pool[i == 0 || random() % 5 == 0 ? random() % pool.size() : random() % 2];
            };
            for (std::size_t i = 0; i < n; ++i)
                line.push_back({pick(i), pick(i)});
        }
        const LoadedFigure figure = Figure(lines);
        float xLow = figure.ptX(1, 1), xHigh = xLow, yLow = figure.ptY(1, 1), yHigh = yLow;
        for (int l = 1; l <= figure.lineCount; ++l) {
            for (const float x : figure.LineX(l)) {
                if (x > xHigh) xHigh = x;
                if (x < xLow) xLow = x;
            }
            for (const float y : figure.LineY(l)) {
                if (y > yHigh) yHigh = y;
                if (y < yLow) yLow = y;
            }
        }
        const DataExtents e = FindDataExtents(figure);
        ASSERT_EQ(bits(e.dataXMin), bits(xLow)) << "trial " << trial;
        ASSERT_EQ(bits(e.dataXMax), bits(xHigh)) << "trial " << trial;
        ASSERT_EQ(bits(e.dataYMin), bits(yLow)) << "trial " << trial;
        ASSERT_EQ(bits(e.dataYMax), bits(yHigh)) << "trial " << trial;
    }
}

TEST(FindDataExtentsTest, AnEmptyFirstLineStartsFromZero) {
    // Point 1 of line 1 reads 0 when the line has no points.
    const DataExtents e = FindDataExtents(Figure({{}, {{5, 6}, {8, 9}}}));
    // No point lies below (5, 6), so both minima are still the starting 0, while the maxima come
    // from the second line.
    EXPECT_TRUE(SameFloat(e.dataXMin, 0));
    EXPECT_TRUE(SameFloat(e.dataXMax, 8));
    EXPECT_TRUE(SameFloat(e.dataYMin, 0));
    EXPECT_TRUE(SameFloat(e.dataYMax, 9));
    const DataExtents none = FindDataExtents(LoadedFigure{});
    EXPECT_TRUE(SameFloat(none.dataXMin, 0));
    EXPECT_TRUE(SameFloat(none.dataYMax, 0));
}

// A call of AutoScaleAxis and what it should return. When the result is not Scaled, the limits,
// step and division count are expected to be 0.
struct ScaleCase {
    float dataMin, dataMax;
    ScaleResult result;
    float low, high, step;
    int divs;
};

TEST(AutoScaleAxisTest, StepsAndDivisions) {
    // The low end is k steps from zero, and divisions are added until the high end lies above the
    // data. For -2.5 .. 3.7 the step is 2, k = floor(-1.25) = -2 gives -4, and 4 divisions reach
    // 4. For 0 .. 10 one division of 10 would end on the largest value itself, so there are two.
    const ScaleCase cases[] = {
        {0, 10, ScaleResult::Scaled, 0, 20, 10, 2}, // ends on a division: one more above
        {0, 7, ScaleResult::Scaled, 0, 8, 2, 4},
        {0, 5, ScaleResult::Scaled, 0, 6, 1, 6}, // the five tests fail: six divisions
        {3, 47, ScaleResult::Scaled, 0, 50, 10, 5},
        {-2.5f, 3.7f, ScaleResult::Scaled, -4, 4, 2, 4},
        {-30, -3, ScaleResult::Scaled, -30, 0, 10, 3},
        {100, 100, ScaleResult::Scaled, 100, 101, 1, 1},
        {0, 0.3f, ScaleResult::Scaled, 0, 0.4f, 0.1f, 4},
        // 1 divided by the single 0.1 sixteen times drifts below 1e16
        {0, 1e16f, ScaleResult::Scaled, 0, 1.99999984e16f, 9.9999992e15f, 2},
        // the step is 1 divided by 10 three times, then doubled: just below 0.002
        {0.0021f, 0.0088f, ScaleResult::Scaled, 0.00199999986f, 0.00999999978f, 0.00199999986f, 4},
        // k = floor(dataMin / step) counts in 32 bits: the 16-bit limits are no limit
        {32767, 32768, ScaleResult::Scaled, 32767, 32769, 1, 2},
        {-32768, -32767, ScaleResult::Scaled, -32768, -32766, 1, 2},
        {32768, 32769, ScaleResult::Scaled, 32768, 32770, 1, 2},
        {-32769, -32768, ScaleResult::Scaled, -32769, -32767, 1, 2},
        {101322, 101328, ScaleResult::Scaled, 101322, 101330, 2, 4}, // 101325 +- 3 Pa
        {1e6f, 1e6f, ScaleResult::Scaled, 1e6f, 1e6f + 1, 1, 1},
        {3e9f, 3e9f, ScaleResult::OutOfRange, 0, 0, 0, 0}, // k past 2^31
        // the window would pass the largest single
        {3.3e38f, 3.4e38f, ScaleResult::OutOfRange, 0, 0, 0, 0},
    };
    for (const ScaleCase& c : cases) {
        RecordingMessages messages;
        const AxisScale a = AutoScaleAxis(c.dataMin, c.dataMax, messages);
        SCOPED_TRACE(std::to_string(c.dataMin) + " .. " + std::to_string(c.dataMax));
        EXPECT_EQ(a.result, c.result);
        EXPECT_TRUE(SameFloat(a.low, c.low));
        EXPECT_TRUE(SameFloat(a.high, c.high));
        EXPECT_TRUE(SameFloat(a.step, c.step));
        EXPECT_EQ(a.divs, c.divs);
        // This holds for the OutOfRange rows as well: their message comes from ChooseAxisWindow,
        // which then turns to the fixed limits.
        EXPECT_TRUE(messages.warnings.empty());
    }
}

// The range of 6e38 is past the largest single, about 3.4e38. Unlike OutOfRange, this result
// brings its own warning.
TEST(AutoScaleAxisTest, OverflowWarnsOnceAndSetsNothing) {
    RecordingMessages messages;
    const AxisScale a = AutoScaleAxis(-3e38f, 3e38f, messages); // the range is infinite
    EXPECT_EQ(a.result, ScaleResult::Overflow);
    EXPECT_TRUE(SameFloat(a.low, 0));
    EXPECT_TRUE(SameFloat(a.high, 0));
    EXPECT_EQ(a.divs, 0);
    EXPECT_EQ(messages.warnings, std::vector<std::string>{kOverflow});
}

// A call of AutoScaleRadius. radialMax is empty where no radius can be found, and correctedMax is
// what the call leaves in rMax, which it takes by reference and may change when rMin is negative.
struct RadiusCase {
    float rMin, rMax;
    std::optional<float> radialMax;
    float correctedMax;
    bool warned;
};

// The radius has to lie above the largest one in the data: the next power of ten, or half of it if
// that is enough. For 49 the next power is 100 and its half, 50, will do; 50 is not above itself
// and gets 100. For 0.3 the power is 1 and the half 0.5.
TEST(AutoScaleRadiusTest, NextPowerOfTenOrFiveTimesIt) {
    const RadiusCase cases[] = {
        {0, 9.99f, 10, 9.99f, false},
        {0, 10, 50, 10, false},
        {0, 3.5f, 5, 3.5f, false},
        {0, 0.3f, 0.5f, 0.3f, false},
        {0, 49, 50, 49, false},
        {0, 50, 100, 50, false},
        {0, 1000, 5000, 1000, false}, // ln 1000 / ln 10 is just below 3 until held as a single
        {-7, 3, 10, 7, true},         // the magnitude of the smallest replaces the largest
        {-2, 3, 5, 3, true},
        {-7, -3, 10, 7, true},
        // no logarithm: the largest radius is 0 or below after the correction
        {0, 0, std::nullopt, 0, false},
        {-5, -5, std::nullopt, -5, true},
        // 10^39 is beyond the single range
        {0, 3e38f, std::nullopt, 3e38f, false},
    };
    for (const RadiusCase& c : cases) {
        RecordingMessages messages;
        float rMax = c.rMax;
        const std::optional<float> r = AutoScaleRadius(c.rMin, rMax, messages);
        SCOPED_TRACE(std::to_string(c.rMin) + " .. " + std::to_string(c.rMax));
        ASSERT_EQ(r.has_value(), c.radialMax.has_value());
        if (r) {
            EXPECT_TRUE(SameFloat(*r, *c.radialMax));
        }
        // The correction comes before the logarithm, so rMax is checked even where no radius was
        // returned.
        EXPECT_TRUE(SameFloat(rMax, c.correctedMax));
        EXPECT_EQ(messages.warnings, c.warned ? std::vector<std::string>{kNegativeRadius}
                                              : std::vector<std::string>{});
    }
}

// A figure block: polar switch, IFAUTO, x and y limits, x and y division counts.
GrfFigure Grf(int polar, int ifAuto, float xMin, float xMax, float yMin, float yMax, int xMajor,
              int yMajor) {
    GrfFigure grf;
    grf.grfPolar = polar;
    grf.grfIfAuto = ifAuto;
    grf.grfXMin = xMin;
    grf.grfXMax = xMax;
    grf.grfYMin = yMin;
    grf.grfYMax = yMax;
    grf.grfXMajor = xMajor;
    grf.grfYMajor = yMajor;
    return grf;
}

// The window is compared for unusable rows too, since ChooseAxisWindow leaves in it what was
// worked out before the refusal. polarRadialDivs counts the divisions of one radius; the window
// spans two, so its division counts are twice that.
struct WindowCase {
    const char* what;
    GrfFigure grf;
    int polarRadialDivs;
    Points points;
    bool usable;
    AxisWindow window; // xLow, xHigh, xStep, xDivs, yLow, yHigh, yStep, yDivs
    std::vector<std::string> warnings;
};

// Runs a row as figure 1, the number its warnings name. An empty string from ChooseAxisWindow
// means that the window can be used; the warnings must match in number and order.
void Check(const WindowCase& c) {
    SCOPED_TRACE(c.what);
    RecordingMessages messages;
    // A field the call did not set would keep its 1 and fail the rows that expect 0.
    AxisWindow w{1, 1, 1, 1, 1, 1, 1, 1}; // starts from zero whatever it held
    const std::string why =
        ChooseAxisWindow(Figure(c.points), c.grf, c.polarRadialDivs, 1, messages, w);
    EXPECT_EQ(why.empty(), c.usable) << why;
    EXPECT_TRUE(SameFloat(w.xLow, c.window.xLow));
    EXPECT_TRUE(SameFloat(w.xHigh, c.window.xHigh));
    EXPECT_TRUE(SameFloat(w.xStep, c.window.xStep));
    EXPECT_EQ(w.xDivs, c.window.xDivs);
    EXPECT_TRUE(SameFloat(w.yLow, c.window.yLow));
    EXPECT_TRUE(SameFloat(w.yHigh, c.window.yHigh));
    EXPECT_TRUE(SameFloat(w.yStep, c.window.yStep));
    EXPECT_EQ(w.yDivs, c.window.yDivs);
    EXPECT_EQ(messages.warnings, c.warnings);
}

// x 0 .. 10 and y -2.5 .. 3.7 scale to 0 .. 20 in 2 and -4 .. 4 in 4 divisions.
const Points kData = {{{0, -2.5f}, {4, 1}}, {{10, 3.7f}}};
// Radii -7 .. 3 with angles.
const Points kRadii = {{{3, 0}, {-7, 90}, {1, 180}}};

TEST(ChooseAxisWindowTest, ByIfAuto) {
    const GrfFigure fixed = Grf(0, 0, 0, 5, -1, 1, 5, 4);
    // In a polar figure grfXMax is the fixed radius. The automatic polar row sets it to 0, so its
    // radius of 10 can come only from the data, where the largest magnitude is 7.
    auto mode = [&](int polar, int ifAuto, float xMax) {
        GrfFigure grf = fixed;
        grf.grfPolar = polar;
        grf.grfIfAuto = ifAuto;
        grf.grfXMax = xMax;
        return grf;
    };
    // In a Cartesian figure 0 fixes both axes, 1 scales both, 2 scales x alone and 3 y alone; a
    // polar figure knows only 0 and 1. A fixed step is the width over the divisions: -1 .. 1 in 4
    // gives 0.5.
    const WindowCase cases[] = {
        {"fixed", mode(0, 0, 5), 4, kData, true, {0, 5, 1, 5, -1, 1, 0.5f, 4}, {}},
        {"automatic", mode(0, 1, 5), 4, kData, true, {0, 20, 10, 2, -4, 4, 2, 4}, {}},
        {"automatic x", mode(0, 2, 5), 4, kData, true, {0, 20, 10, 2, -1, 1, 0.5f, 4}, {}},
        {"automatic y", mode(0, 3, 5), 4, kData, true, {0, 5, 1, 5, -4, 4, 2, 4}, {}},
        {"invalid cartesian", mode(0, 4, 5), 4, kData, false, {}, {kInvalidCartesian}},
        {"negative cartesian", mode(0, -1, 5), 4, kData, false, {}, {kInvalidCartesian}},
        {"polar fixed", mode(1, 0, 10), 4, kRadii, true, {-10, 10, 2.5f, 8, -10, 10, 2.5f, 8}, {}},
        {"polar automatic",
         mode(1, 1, 0),
         4,
         kRadii,
         true,
         {-10, 10, 2.5f, 8, -10, 10, 2.5f, 8},
         {kNegativeRadius}},
        {"negative radii drawn without a message when fixed",
         mode(1, 0, 10),
         2,
         kRadii,
         true,
         {-10, 10, 5, 4, -10, 10, 5, 4},
         {}},
        {"invalid polar", mode(1, 2, 10), 4, kRadii, false, {}, {kInvalidPolar}},
    };
    for (const WindowCase& c : cases)
        Check(c);
}

TEST(ChooseAxisWindowTest, UnusableWindows) {
    // Half the largest int, plus one, is the smallest count whose double no longer fits an int.
    // The limits are then set, but steps and division counts stay 0.
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    // Each axis is worked out by itself, so a fault in one leaves the other filled in, as where y
    // overflows and x still gets 0 .. 20. The width 1e-44 is only a few of the smallest singles,
    // and a hundredth of it rounds to 0.
    const WindowCase cases[] = {
        {"no x divisions: no step",
         Grf(0, 0, 0, 5, -1, 1, 0, 4),
         4,
         kData,
         false,
         {0, 5, 0, 0, -1, 1, 0.5f, 4},
         {}},
        {"negative y divisions",
         Grf(0, 0, 0, 5, -1, 1, 5, -3),
         4,
         kData,
         false,
         {0, 5, 1, 5, -1, 1, 0, -3},
         {}},
        {"zero width",
         Grf(0, 0, 2, 2, -1, 1, 5, 4),
         4,
         kData,
         false,
         {2, 2, 0, 5, -1, 1, 0.5f, 4},
         {}},
        {"width lost when divided by 100",
         Grf(0, 0, 0, 1e-44f, -1, 1, 1, 4),
         4,
         kData,
         false,
         {0, 1e-44f, 1e-44f, 1, -1, 1, 0.5f, 4},
         {}},
        {"infinite limit",
         Grf(0, 0, 0, kInf, -1, 1, 5, 4),
         4,
         kData,
         false,
         {0, kInf, kInf, 5, -1, 1, 0.5f, 4},
         {}},
        {"step beyond the single range",
         Grf(0, 0, -3e38f, 3e38f, -1, 1, 1, 4),
         4,
         kData,
         false,
         {-3e38f, 3e38f, kInf, 1, -1, 1, 0.5f, 4},
         {}},
        {"overflow in y; x is still scaled",
         Grf(0, 1, 0, 0, 0, 0, 0, 0),
         4,
         {{{0, -3e38f}, {10, 3e38f}}},
         false,
         {0, 20, 10, 2, 0, 0, 0, 0},
         {kOverflow}},
        {"overflow on both axes warns twice",
         Grf(0, 1, 0, 0, 0, 0, 0, 0),
         4,
         {{{-3e38f, -3e38f}, {3e38f, 3e38f}}},
         false,
         {},
         {kOverflow, kOverflow}},
        {"automatic polar with all radii 0",
         Grf(1, 1, 0, 10, 0, 0, 0, 0),
         4,
         {{{0, 0}, {0, 90}}},
         false,
         {},
         {}},
        {"automatic polar with equal negative radii",
         Grf(1, 1, 0, 10, 0, 0, 0, 0),
         4,
         {{{-5, 0}, {-5, 90}}},
         false,
         {},
         {kNegativeRadius}},
        {"fixed polar radius 0",
         Grf(1, 0, 0, 0, 0, 0, 0, 0),
         4,
         kRadii,
         false,
         {0, 0, 0, 8, 0, 0, 0, 8},
         {}},
        {"no radial divisions",
         Grf(1, 0, 0, 10, 0, 0, 0, 0),
         0,
         kRadii,
         false,
         {-10, 10, 0, 0, -10, 10, 0, 0},
         {}},
        {"twice the radial divisions is no int",
         Grf(1, 0, 0, 10, 0, 0, 0, 0),
         kMaxInt / 2 + 1,
         kRadii,
         false,
         {-10, 10, 0, 0, -10, 10, 0, 0},
         {}},
    };
    for (const WindowCase& c : cases)
        Check(c);
}

// The reason is the return value, apart from the warnings, which are not compared here. It names
// the axis or the setting at fault together with its value.
TEST(ChooseAxisWindowTest, SaysWhyAWindowCannotBeUsed) {
    const struct {
        GrfFigure grf;
        int polarRadialDivs;
        Points points;
        std::string why;
    } cases[] = {
        {Grf(0, 0, 0, 5, -1, 1, 0, 4), 4, kData, "the x axis has 0 major divisions"},
        {Grf(0, 0, 0, 5, -1, 1, 5, -3), 4, kData, "the y axis has -3 major divisions"},
        {Grf(0, 0, 2, 2, -1, 1, 5, 4), 4, kData,
         "the x axis from 2 to 2 in steps of 0 cannot be drawn"},
        {Grf(0, 1, 0, 0, 0, 0, 0, 0),
         4,
         {{{0, -3e38f}, {10, 3e38f}}},
         "the scaling of the y axis overflowed"},
        {Grf(0, 9, 0, 5, -1, 1, 5, 4), 4, kData, "IFAUTO is 9, not 0 to 3"},
        {Grf(1, 3, 0, 10, 0, 0, 0, 0), 4, kRadii, "IFAUTO is 3, not 0 or 1"},
        {Grf(1, 0, 0, 10, 0, 0, 0, 0), 0, kRadii, "the polar grid has 0 radial divisions"},
        {Grf(1, 1, 0, 10, 0, 0, 0, 0),
         4,
         {{{0, 0}, {0, 90}}},
         "its largest radius 0 cannot be scaled"},
        {Grf(1, 0, 0, 0, 0, 0, 0, 0), 4, kRadii, "its radius 0 cannot be drawn"},
    };
    for (const auto& c : cases) {
        RecordingMessages messages;
        AxisWindow w;
        EXPECT_EQ(ChooseAxisWindow(Figure(c.points), c.grf, c.polarRadialDivs, 1, messages, w),
                  c.why);
    }
}

// Such an axis falls back by itself, with a warning, while the other is still scaled. At 3e9 with
// a step of 1, k would pass 2^31, so x takes 39000 .. 41000 in 4 divisions of 500. The window is
// refused only if the fixed limits fail as well, as in the last row. An Overflow result has no
// such fallback.
TEST(ChooseAxisWindowTest, AxesTheSingleRangeCannotScaleTakeTheFixedLimits) {
    const std::string fixedX = "Figure 1: the x data cannot be scaled automatically; the x axis "
                               "takes the fixed limits of the Graphics Default Parameters file.";
    const std::string fixedY = "Figure 1: the y data cannot be scaled automatically; the y axis "
                               "takes the fixed limits of the Graphics Default Parameters file.";
    const WindowCase cases[] = {
        {"a time axis at 100000 s is scaled",
         Grf(0, 1, 39000, 41000, 0, 0, 4, 0),
         4,
         {{{100000, -2.5f}, {100003, 3.7f}}},
         true,
         {100000, 100004, 1, 4, -4, 4, 2, 4},
         {}},
        {"x too far from zero for its step",
         Grf(0, 1, 39000, 41000, 0, 0, 4, 0),
         4,
         {{{3e9f, -2.5f}, {3e9f, 3.7f}}},
         true,
         {39000, 41000, 500, 4, -4, 4, 2, 4},
         {fixedX}},
        {"y window past the largest single",
         Grf(0, 3, 0, 5, 0, 1e38f, 5, 2),
         4,
         {{{0, 3.3e38f}, {1, 3.4e38f}}},
         true,
         {0, 5, 1, 5, 0, 1e38f, 5e37f, 2},
         {fixedY}},
        {"x window too narrow for single precision",
         Grf(0, 2, 0, 5, -1, 1, 5, 4),
         4,
         {{{0, 0}, {1e-44f, 1}}},
         true,
         {0, 5, 1, 5, -1, 1, 0.5f, 4},
         {fixedX}},
        {"fixed limits unusable too",
         Grf(0, 2, 0, 0, 0, 0, 0, 0),
         4,
         {{{3e9f, -2.5f}, {3e9f, 3.7f}}},
         false,
         {},
         {fixedX}},
    };
    for (const WindowCase& c : cases)
        Check(c);
}

} // namespace
} // namespace curvista
