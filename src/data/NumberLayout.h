#pragma once

#include <cstddef>
#include <string>

namespace curvista {

// The decimal of a finite value, as the layouts that write numbers take it: the significant
// digits, most significant first and without trailing zeros (zero is the one digit 0), and the
// power of ten of the first. A negative zero is not negative.
struct Decimal {
    bool negative = false;
    int count = 0;
    int exponent = 0;
    char digits[17] = {};
};

// The value rounded to `significant` digits (1 to 17), as printf rounds its binary value.
Decimal RoundedDecimal(double value, int significant);
// The fewest digits that read back as the same value of its type.
Decimal ShortestDecimal(float value);
Decimal ShortestDecimal(double value);

// The most bytes WriteGeneral writes, for a fixedBelow of at most 17.
inline constexpr std::size_t kGeneralBytes = 32;

// The general layout of the plotter file's numbers and of dialog boxes, written at out; returns
// the end. The sign position ('-', or a blank for a value that is not negative), then: where
// the exponent lies in -4 .. fixedBelow - 1, the digits with the point in its place, without a
// zero before the point and without a point after a whole number (.25, 1.5, 12, 1200, .0001);
// else the first digit, the others after a point, E, the exponent's sign and at least two of
// its digits (1.5E+07, 1E-05, 2.5E-300).
char* WriteGeneral(char* out, const Decimal& decimal, int fixedBelow);

// The shortest text that reads back as value, as messages name values ("1.5", "1e+30").
std::string ShortestText(float value);

} // namespace curvista
