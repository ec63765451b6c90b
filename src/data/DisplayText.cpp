/*
 * Makes text displayable in one pass from left to right. Escape takes a single byte or a whole
 * UTF-8 sequence at a time and either copies it or writes each of its bytes as an escape. The two
 * public functions share that loop and differ only in whether bytes from 0x80 up are checked as
 * UTF-8 or copied as they are.
 */
#include "data/DisplayText.h"

#include <algorithm>

namespace curvista {

namespace {

bool Between(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// The length of the valid UTF-8 sequence that starts at text[i], or 0 when none does. The
// ranges of the second byte rule out overlong forms, surrogates and code points past U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // Past the end of the text this gives 0, which lies in none of the ranges tested, so a
    // sequence cut off there counts as invalid without a length check of its own.
    const auto at = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const unsigned char lead = at(0);
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (Between(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (Between(lead, 0xE0, 0xEF)) {
        length = 3;
        // After E0, a second byte below A0 would encode something under U+0800, which fits in two
        // bytes; after ED, one above 9F would give U+D800 to U+DFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (Between(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (!Between(at(1), low, high)) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!Between(at(k), 0x80, 0xBF)) return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

std::string Escape(std::string_view text, bool checkUtf8) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        bool escape = false;
        if (c < 0x80 || !checkUtf8) {
            escape = (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F;
        } else {
            // The zero length is tested first below, so text[i + 1] is read only when C2 is known
            // to have a second byte.
            length = SequenceLength(text, i);
            // U+0080 ... U+009F are C2 80 ... C2 9F.
            escape = length == 0 || (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F);
            // An invalid byte is consumed alone and the scan resumes at the next one: E2 82 41
            // gives \xe2\x82A.
            length = std::max<std::size_t>(length, 1);
        }
        if (escape)
            for (std::size_t k = i; k < i + length; ++k)
                AppendEscaped(out, static_cast<unsigned char>(text[k]));
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

std::string DisplayText(std::string_view text) {
    return Escape(text, true);
}

std::string DisplayControls(std::string_view text) {
    return Escape(text, false);
}

} // namespace curvista
