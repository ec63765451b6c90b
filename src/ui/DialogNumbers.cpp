#include "ui/DialogNumbers.h"

#include "data/NumberParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace curvista {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lays out the shortest decimal of value as the general conversion writes it; digits is the
// number of decimal digits the type carries.
template <class T> QString RealToText(T value, int digits) {
    if (value == 0) return QStringLiteral(" 0"); // -0 too: it is not negative
    if (!std::isfinite(value))
        return QString::fromLatin1(std::isnan(value) ? " nan" : value < 0 ? "-inf" : " inf");

    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    // text is "d.ddde+XX" or "de+XX": the significant digits and the exponent of the first.
    const std::size_t e = text.find('e');
    std::string mantissa(1, text[0]);
    if (e > 1) mantissa.append(text.substr(2, e - 2));
    const std::size_t exponentStart = text[e + 1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), exponent);
    const int count = static_cast<int>(mantissa.size());

    std::string out(1, negative ? '-' : ' ');
    if (exponent >= -4 && exponent < digits) {
        if (exponent < 0) {
            out += '.';
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += mantissa;
        } else if (count <= exponent + 1) {
            out += mantissa;
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            out.append(mantissa, 0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out.append(mantissa, static_cast<std::size_t>(exponent + 1));
        }
    } else {
        out += mantissa[0];
        if (count > 1) {
            out += '.';
            out.append(mantissa, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const std::string digitsOfPower = std::to_string(std::abs(exponent));
        if (digitsOfPower.size() < 2) out += '0';
        out += digitsOfPower;
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace

QString NumberToText(int value) {
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value);
}

QString NumberToText(float value) {
    return RealToText(value, 7);
}

QString NumberToText(double value) {
    return RealToText(value, 15);
}

double TextToNumber(const QString& text) {
    // Characters beyond Latin-1 become '?', which ends a number like any other letter.
    const QByteArray bytes = text.toLatin1();
    const std::string_view s(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const std::size_t start = i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && IsDigit(s[i]))
        ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, digits = true;
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    double value = 0;
    if (ParseDouble(s.substr(start, i - start), value) == NumberStatus::Overflow)
        value =
            negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    return value;
}

float TextToSingle(const QString& text) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(TextToNumber(text), -kMax, kMax));
}

int TextToInt16(const QString& text) {
    return static_cast<int>(std::nearbyint(std::clamp(TextToNumber(text), -32768.0, 32767.0)));
}

} // namespace curvista
