/*
 * Turns floating-point values into digits plus a power of ten, then lays those out as text.
 * to_chars does the rounding in scientific form, FromScientific takes that text apart, and
 * WriteGeneral places the sign, point and exponent without further arithmetic.
 */
#include "data/NumberLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace curvista {

namespace {

// The decimal of to_chars's scientific form of a magnitude: "d.ddde+XX" or "de+XX".
Decimal FromScientific(const char* text, const char* end, bool negative) {
    Decimal d;
    d.negative = negative;
    const char* const e = std::find(text, end, 'e');
    d.digits[d.count++] = text[0];
    // Starts past the point; for "5e+00" text + 2 is already beyond e, so nothing is copied.
    for (const char* p = text + 2; p < e; ++p)
        d.digits[d.count++] = *p;
    // Keeps one digit, so zero stays "0".
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    // from_chars rejects a leading '+', so it is stepped over, while a '-' is left for it to read.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, d.exponent);
    return d;
}

template <class T> Decimal Shortest(T value) {
    char text[32];
    const char* end =
        std::to_chars(text, text + sizeof text, std::abs(value), std::chars_format::scientific).ptr;
    return FromScientific(text, end, value < 0);
}

} // namespace

Decimal RoundedDecimal(double value, int significant) {
    char text[48];
    const char* end = std::to_chars(text, text + sizeof text, std::abs(value),
                                    std::chars_format::scientific, significant - 1)
                          .ptr;
    // A carry is already in the exponent: 9.96 to two digits arrives as "1.0e+01" and becomes
    // digit 1, exponent 1.
    return FromScientific(text, end, value < 0);
}

// Kept apart from the double overload because widening first would turn 0.1f into
// 0.10000000149011612.
Decimal ShortestDecimal(float value) {
    return Shortest(value);
}

Decimal ShortestDecimal(double value) {
    return Shortest(value);
}

char* WriteGeneral(char* p, const Decimal& d, int fixedBelow) {
    const char* const digits = d.digits;
    const int count = d.count, exponent = d.exponent;
    *p++ = d.negative ? '-' : ' ';
    if (exponent < -4 || exponent >= fixedBelow) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            p = std::copy(digits + 1, digits + count, p);
        }
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) *p++ = '0';
        return std::to_chars(p, p + 3, magnitude).ptr;
    }
    if (exponent < 0) {
        *p++ = '.';
        // For .0001 the exponent is -4, giving three zeros before the digit.
        p = std::fill_n(p, -exponent - 1, '0');
        return std::copy(digits, digits + count, p);
    }
    // Whole numbers: 1200 is digits 12 with exponent 3, so two zeros are added.
    if (exponent + 1 >= count) {
        p = std::copy(digits, digits + count, p);
        return std::fill_n(p, exponent + 1 - count, '0');
    }
    p = std::copy(digits, digits + exponent + 1, p);
    *p++ = '.';
    return std::copy(digits + exponent + 1, digits + count, p);
}

std::string ShortestText(float value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

} // namespace curvista
