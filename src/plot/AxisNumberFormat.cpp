#include "plot/AxisNumberFormat.h"

#include "data/NumberLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace curvista {

namespace {

// Keeps the first `keep` digits (at least 1), rounding halves away from zero; a carry out of
// the first digit puts a 1 in front.
void Round(Decimal& d, int keep) {
    if (keep >= d.count) return;
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9')
        d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        std::copy_backward(d.digits, d.digits + d.count, d.digits + d.count + 1);
        d.digits[0] = '1';
        ++d.count;
        ++d.exponent;
    }
}

// The patterns "####.##" (decimals 2) and "#######." (decimals 0), for magnitudes of 1 and
// above: no leading zeros, no trailing zeros after the point.
void AppendFixed(std::string& text, float magnitude, int decimals) {
    Decimal d = RoundedDecimal(magnitude, 7);
    Round(d, d.exponent + 1 + decimals);
    std::string digits(d.digits, static_cast<std::size_t>(d.count));
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    digits.resize(std::max(digits.size(), whole), '0');
    while (digits.size() > whole && digits.back() == '0')
        digits.pop_back();
    digits.insert(whole, 1, '.');
    text.append(digits);
}

// The pattern "0.00e+00".
void AppendExponent(std::string& text, float magnitude) {
    Decimal d = RoundedDecimal(magnitude, 7);
    Round(d, 3);
    if (d.count < 3) std::fill(d.digits + d.count, d.digits + 3, '0');
    text.push_back(d.digits[0]);
    text.push_back('.');
    text.append(d.digits + 1, 2);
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
