#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace curvista::test {

// Exact equality of singles (nan matches nan); a failure prints both with nine significant
// digits, enough to tell any two singles apart.
inline ::testing::AssertionResult SameFloat(float actual, float expected) {
    if (actual == expected || (std::isnan(actual) && std::isnan(expected)))
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << std::setprecision(9) << actual << " is not " << expected;
    return ::testing::AssertionFailure() << text.str();
}

} // namespace curvista::test
