#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace curvista {

enum class NumberStatus { Ok, NotANumber, Overflow };

// Locale-free conversion of one number item. Accepts an optional sign, digits with an optional
// decimal point and an exponent written with E, e, D or d (Fortran writes 1.5D+03). An empty item
// is 0. Values too small for the type become 0 or a denormal; values too large are Overflow.
NumberStatus ParseSingle(std::string_view text, float& value);
NumberStatus ParseDouble(std::string_view text, double& value);
// Whether ParseSingle takes text, without making its value: the same answer, and for the
// items of a data file (no exponent, few digits) only the shape is looked at.
NumberStatus CheckSingle(std::string_view text);
// Round half to even, as an integer read does, and check the 32-bit or 16-bit range.
NumberStatus ParseInteger(std::string_view text, std::int32_t& value);
NumberStatus ParseShort(std::string_view text, std::int16_t& value);

// How many characters at the start of text make a number in the shape the parses take: an
// optional sign, digits with an optional point (a digit at least), then an exponent letter E, e,
// D or d with an optional sign and digits, where digits follow; 0 when text starts with none.
std::size_t NumberLength(std::string_view text);

} // namespace curvista
