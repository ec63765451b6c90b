#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace curvista {

// Percent values far outside the plot area are held where they are still exact enough to clip
// and never overflow a device.
inline float Hold(double pct) {
    if (std::isnan(pct)) return 0;
    return static_cast<float>(std::clamp(pct, -1e7, 1e7));
}

// d / perPct held and rounded to float, as Hold gives it, at the cost of a product for nearly
// every point: the product with the reciprocal is within three ulps of the quotient, so the two
// round to the same float wherever the product is not near a halfway point between two floats
// (the 29 bits the float drops are not near their half). There, and for very large or small
// values, the quotient decides.
inline float PercentOf(double d, double perPct, double reciprocal) {
    const double quick = d * reciprocal;
    const double magnitude = std::abs(quick);
    if (magnitude > 1e-30 && magnitude < 1e7) {
        constexpr std::uint64_t kDropped = (std::uint64_t{1} << 29) - 1;
        constexpr std::uint64_t kHalf = std::uint64_t{1} << 28;
        constexpr std::uint64_t kMargin = 16;
        const std::uint64_t low = std::bit_cast<std::uint64_t>(quick) & kDropped;
        if (low + kMargin < kHalf || low > kHalf + kMargin) return static_cast<float>(quick);
    }
    return Hold(d / perPct);
}

} // namespace curvista
