/*
 * Converts between numbers and dialog text in both directions. The float and double writers share
 * one template and differ in the digit count they pass, while the two narrower readers clamp what
 * TextToNumber returns, so the parsing rules stand in one place.
 */
#include "ui/DialogNumbers.h"

#include "data/NumberLayout.h"
#include "data/NumberParse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace curvista {

namespace {

// The general layout of the shortest decimal; fixedBelow is the number of decimal digits the
// type carries.
template <class T> QString RealToText(T value, int fixedBelow) {
    if (!std::isfinite(value))
        return QString::fromLatin1(std::isnan(value) ? " nan" : value < 0 ? "-inf" : " inf");
    char text[kGeneralBytes];
    const char* end = WriteGeneral(text, ShortestDecimal(value), fixedBelow);
    return QString::fromLatin1(text, static_cast<qsizetype>(end - text));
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
    const std::string_view number = s.substr(i, NumberLength(s.substr(i)));
    if (number.empty()) return 0;
    double value = 0;
    // An overflow is replaced here by sign, so "-1E999" gives the lowest double instead of an
    // infinity.
    if (ParseDouble(number, value) == NumberStatus::Overflow)
        value = number.front() == '-' ? std::numeric_limits<double>::lowest()
                                      : std::numeric_limits<double>::max();
    return value;
}

float TextToSingle(const QString& text) {
    // Clamping before the cast turns "1E300" into the largest float rather than infinity.
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(TextToNumber(text), -kMax, kMax));
}

int TextToInt16(const QString& text) {
    // The clamp comes first, so 40000 gives 32767; in the default rounding mode 2.5 then gives 2
    // and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(std::clamp(TextToNumber(text), -32768.0, 32767.0)));
}

} // namespace curvista
