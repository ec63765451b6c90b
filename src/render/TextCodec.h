#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace curvista {

// Texts from the data files (titles, captions, key texts, font names, paths) are bytes: UTF-8
// when the text is valid UTF-8, else Windows code page 1252, in which calculation programs on
// Windows write them. The code page is Latin-1 but for bytes 0x80 ... 0x9F, which hold the
// characters below; the five it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stay the C1
// control characters, as Windows maps them.
inline constexpr std::array<char16_t, 32> kCp1252From0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

// The character of a code page 1252 byte.
constexpr char16_t Cp1252Char(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kCp1252From0x80[byte - 0x80] : char16_t{byte};
}

// A text of the data files as characters.
QString ToQString(std::string_view bytes);
// A part of a text (a word of a stacked title) read as the whole text is read, so that its
// words never differ in encoding.
QString ToQString(std::string_view part, std::string_view whole);

// A text the user may have edited, as bytes for the figure again: the bytes it was shown
// from while it still reads the same, so that an unedited text keeps the file's own bytes (on
// the plotter too), else UTF-8.
std::string ToBytes(const QString& text, const std::string& shownFrom);

} // namespace curvista
