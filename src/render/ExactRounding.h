#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace curvista {

// Rounding a product as the quotient it stands for rounds. A point is placed by divisions,
// which take longer than all the rest of a segment; the product with a reciprocal computed
// once (or one product and a sum) lands within a few ulps of the quotient, less than 1e-8 of a
// step of the grid both are rounded onto: whole device units, or the floats. So wherever the
// product lies farther than kHalfwayMargin of a step from a halfway point between two grid
// points, both round to the same point; nearer, the caller's division decides (about one
// value in 50 000).
inline constexpr double kHalfwayMargin = 1e-5;

// The nearest whole number, halves away from zero, for magnitudes below 2^62: a truncating
// conversion is one instruction, where the rounding functions are library calls on the
// baseline instruction set.
inline double Whole(double v) {
    return static_cast<double>(static_cast<long>(v + (v < 0 ? -0.5 : 0.5)));
}

// The product's whole number, as Whole gives it, into whole; false where the quotient decides.
// (A flag and an out value: the drawing loops keep them in registers, where an optional goes
// through memory.)
inline bool WholeOfProduct(double product, double& whole) {
    whole = Whole(product);
    return std::abs(product - whole) < 0.5 - kHalfwayMargin;
}

// The product rounded to a float into single; false where the quotient decides. For magnitudes
// where floats are normal, so that the 29 bits a float drops of a double count 2^-29 of its
// step.
inline bool FloatOfProduct(double product, float& single) {
    constexpr std::uint64_t kDropped = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 28;
    constexpr auto kMargin = static_cast<std::uint64_t>(kHalfwayMargin * 0x1p29);
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(product) & kDropped;
    single = static_cast<float>(product);
    // Outside half - margin .. half + margin, the difference wraps or exceeds twice the margin.
    return dropped + kMargin - kHalf > 2 * kMargin;
}

} // namespace curvista
