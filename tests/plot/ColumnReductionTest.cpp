/*
 * Checks which points ReduceToColumns keeps when a series is thinned to four columns. It reads the
 * points by index through one callback and reports the kept indices through another, so each case
 * is a list of points and the indices expected, in order.
 */
#include "plot/ColumnReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace curvista {
namespace {

// xLow may be the greater of the two, for an axis drawn from high to low. kept holds indices into
// points.
struct ReductionCase {
    const char* name;
    double xLow, xHigh; // over four columns
    std::vector<std::pair<double, double>> points;
    std::vector<int> kept;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ColumnReductionTest, KeepsTheFirstLowestHighestAndLastOfEachRunInAColumn) {
    // In "high before low" the values 5, 9, 0, 6, 5 share a column: first, highest, lowest and
    // last are the indices 0, 1, 2 and 4, and only 3 is dropped. A point with two of these roles
    // is reported once, so four equal values leave 0 and 3.
    const ReductionCase cases[] = {
        {"a spike of one sample",
         0,
         4,
         {{0.1, 1}, {0.2, 1}, {0.3, 9}, {0.4, 1}, {0.5, 1}},
         {0, 2, 4}},
        {"high before low", 0, 4, {{0.1, 5}, {0.2, 9}, {0.3, 0}, {0.4, 6}, {0.5, 5}}, {0, 1, 2, 4}},
        {"low before high", 0, 4, {{0.1, 5}, {0.2, 0}, {0.3, 4}, {0.4, 9}, {0.5, 5}}, {0, 1, 3, 4}},
        {"equal values keep the first", 0, 4, {{0.1, 2}, {0.2, 2}, {0.3, 2}, {0.4, 2}}, {0, 3}},
        {"one run a column",
         0,
         4,
         {{0.5, 1}, {1.5, 2}, {1.6, 3}, {1.7, 2}, {3.5, 4}},
         {0, 1, 2, 3, 4}},
        {"left and right of the window one column each",
         0,
         4,
         {{-4, 0}, {-3, 7}, {-2, 3}, {-1, 0}, {0.5, 1}, {5, 0}, {6, 8}, {7, 5}, {8, 0}},
         {0, 1, 3, 4, 5, 6, 8}},
        {"back to a column is a new run", 0, 4, {{0.5, 0}, {1.5, 0}, {0.6, 0}}, {0, 1, 2}},
        {"NaN is left of the window",
         0,
         4,
         {{0.5, 1}, {kNaN, 2}, {kNaN, 5}, {kNaN, 3}, {0.6, 3}},
         {0, 1, 2, 3, 4}},
        {"an axis drawn from high to low",
         4,
         0,
         {{3.5, 1}, {3.6, 9}, {3.7, 1}, {3.8, 1}, {0.5, 1}},
         {0, 1, 3, 4}},
        {"no points", 0, 4, {}, {}},
    };
    for (const ReductionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> kept;
        ReduceToColumns(
            static_cast<int>(c.points.size()), 4, c.xLow, c.xHigh,
            [&](int i, double& x, double& y) {
                x = c.points[static_cast<std::size_t>(i)].first;
                y = c.points[static_cast<std::size_t>(i)].second;
            },
            [&](int i) { kept.push_back(i); });
        EXPECT_EQ(kept, c.kept);
    }
}

} // namespace
} // namespace curvista
