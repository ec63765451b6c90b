#pragma once

#include <string>

namespace curvista {

// The text of an axis number: 0 as "0."; magnitudes 1 to below 1000 with up to two decimals
// ("2.5", "12."); 1000 to below 1000000 as a whole number ("2500."); all others with three
// significant digits and an exponent ("5.00e-01", "2.00e+06"). The point is always written.
// A single carries about seven decimal digits, so the value is first written with seven
// significant digits and that decimal is rounded, halves away from zero: 2.675 gives 2.68
// although its binary value lies just below. Non-finite values give "inf", "-inf" or "nan".
std::string FormatAxisNumber(float value);

} // namespace curvista
