#include "plot/AxisNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace curvista {

namespace {

// A positive decimal: its digits, most significant first, and the power of ten of the first.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal SevenDigits(float magnitude) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, static_cast<double>(magnitude),
                                    std::chars_format::scientific, 6)
                          .ptr;
    // d.dddddde+XX
    Decimal d;
    d.digits.push_back(text[0]);
    d.digits.append(text + 2, text + 8);
    std::from_chars(text + 10, end, d.exponent);
    if (text[9] == '-') d.exponent = -d.exponent;
    return d;
}

// Keeps the first `keep` digits (at least 1), rounding halves away from zero; a carry out of
// the first digit puts a 1 in front.
void Round(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9')
        d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    }
}

// The patterns "####.##" (decimals 2) and "#######." (decimals 0), for magnitudes of 1 and
// above: no leading zeros, no trailing zeros after the point.
void AppendFixed(std::string& text, float magnitude, int decimals) {
    Decimal d = SevenDigits(magnitude);
    Round(d, d.exponent + 1 + decimals);
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    d.digits.resize(std::max(d.digits.size(), whole), '0');
    while (d.digits.size() > whole && d.digits.back() == '0')
        d.digits.pop_back();
    d.digits.insert(whole, 1, '.');
    text.append(d.digits);
}

// The pattern "0.00e+00".
void AppendExponent(std::string& text, float magnitude) {
    Decimal d = SevenDigits(magnitude);
    Round(d, 3);
    text.push_back(d.digits[0]);
    text.push_back('.');
    text.append(d.digits, 1, 2);
    text.append(d.exponent < 0 ? "e-" : "e+");
    const int power = std::abs(d.exponent);
    if (power < 10) text.push_back('0');
    text.append(std::to_string(power));
}

} // namespace

std::string FormatAxisNumber(float value) {
    if (value == 0) return "0.";
    if (std::isnan(value)) return "nan";
    std::string text = value < 0 ? "-" : "";
    const float magnitude = std::abs(value);
    if (std::isinf(magnitude))
        text.append("inf");
    else if (magnitude >= 1 && magnitude < 1000)
        AppendFixed(text, magnitude, 2);
    else if (magnitude >= 1000 && magnitude < 1000000)
        AppendFixed(text, magnitude, 0);
    else
        AppendExponent(text, magnitude);
    return text;
}

} // namespace curvista
