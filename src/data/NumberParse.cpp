#include "data/NumberParse.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace curvista {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars takes neither a leading '+' nor a Fortran exponent letter, and it also takes
// "inf" and "nan", which are no numbers in a data file. This checks the shape and gives the
// text from_chars can read; 'D' exponents are rewritten into scratch.
bool Normalise(std::string_view& text, std::string& scratch) {
    if (text.empty() || NumberLength(text) != text.size()) return false;
    if (text.front() == '+') text.remove_prefix(1);
    if (const std::size_t e = text.find_first_of("dD"); e != std::string_view::npos) {
        scratch.assign(text);
        scratch[e] = 'e';
        text = scratch;
    }
    return true;
}

// On a range error from_chars does not say which way it went; the sign of the decimal
// exponent of the first significant digit does.
bool TooLarge(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    long long leading = 0; // digits before the point, leading zeros excluded
    long long zerosAfterPoint = 0;
    bool significant = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (text[i] != '0') significant = true;
        if (significant) ++leading;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            if (text[i] != '0') significant = true;
            if (!significant) ++zerosAfterPoint;
        }
    }
    if (!significant) return false;
    long long exponent = 0;
    if (i < text.size()) {
        ++i;
        const char* begin = text.data() + i;
        if (*begin == '+') ++begin;
        const auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), exponent);
        // Beyond any digit count the text can have, only the sign of the exponent matters.
        constexpr long long kFar = 1LL << 40;
        exponent =
            ec != std::errc() ? (*begin == '-' ? -kFar : kFar) : std::clamp(exponent, -kFar, kFar);
    }
    const long long magnitude = (leading > 0 ? leading : -zerosAfterPoint) + exponent;
    return magnitude > 0;
}

template <class T> NumberStatus Parse(std::string_view text, T& value) {
    if (text.empty()) {
        value = 0;
        return NumberStatus::Ok;
    }
    std::string scratch;
    if (!Normalise(text, scratch)) return NumberStatus::NotANumber;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && ptr == end) return NumberStatus::Ok;
    if (ec == std::errc::result_out_of_range) {
        if (TooLarge(text)) return NumberStatus::Overflow;
        double tiny = 0; // underflow: the nearest representable value, a denormal or zero
        std::from_chars(text.data(), end, tiny);
        value = static_cast<T>(tiny);
        return NumberStatus::Ok;
    }
    return NumberStatus::NotANumber;
}

template <class T> NumberStatus ParseWhole(std::string_view text, T& value) {
    double real = 0;
    const NumberStatus status = Parse(text, real);
    if (status != NumberStatus::Ok) return status;
    const double rounded = std::nearbyint(real);
    if (!(rounded >= std::numeric_limits<T>::min() && rounded <= std::numeric_limits<T>::max()))
        return NumberStatus::Overflow;
    value = static_cast<T>(rounded);
    return NumberStatus::Ok;
}

} // namespace

NumberStatus ParseSingle(std::string_view text, float& value) {
    // Fast path for plain decimals, the bulk of every data file.
    if (!text.empty() && text.front() != '+') {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = fast_float::from_chars(text.data(), end, value);
        if (ec == std::errc() && ptr == end && !std::isinf(value)) {
            const char c = text.back();
            if (IsDigit(c) || c == '.') {
                // "inf" and "nan" end in letters; every accepted plain decimal ends here.
                return NumberStatus::Ok;
            }
        }
    }
    return Parse(text, value);
}

NumberStatus CheckSingle(std::string_view text) {
    if (NumberLength(text) != text.size()) return NumberStatus::NotANumber;
    // Without an exponent fewer than 39 digits stay below the single range (3.4e38), and every
    // value below it is taken (the smallest become 0).
    constexpr std::size_t kDigitsBelowTheRange = 38;
    const bool exponent = std::any_of(text.begin(), text.end(), [](char c) {
        return c == 'e' || c == 'E' || c == 'd' || c == 'D';
    });
    if (text.size() <= kDigitsBelowTheRange && !exponent) return NumberStatus::Ok;
    float value = 0;
    return ParseSingle(text, value);
}

NumberStatus ParseDouble(std::string_view text, double& value) {
    return Parse(text, value);
}

NumberStatus ParseInteger(std::string_view text, std::int32_t& value) {
    return ParseWhole(text, value);
}

NumberStatus ParseShort(std::string_view text, std::int16_t& value) {
    return ParseWhole(text, value);
}

std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && IsDigit(text[i]))
        ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, digits = true;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace curvista
