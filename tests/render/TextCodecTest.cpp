#include "render/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace curvista {
namespace {

struct Case {
    const char* what;
    std::string bytes;
    QString text;
};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

TEST(TextCodecTest, ReadsValidUtf8AsUtf8AndEverythingElseAsCodePage1252) {
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII with a tab", "Pressure ratio\tP2/P1", "Pressure ratio\tP2/P1"},
        {"UTF-8 Greek", "\xCE\x94p \xE2\x89\x88 3 bar", Utf8("Δp ≈ 3 bar")},
        {"UTF-8 CJK and a four-byte character", "\xE5\x8E\x8B\xE5\x8A\x9B \xF0\x9D\x9B\xBC",
         Utf8("压力 𝛼")},
        // An editor saving UTF-8 may begin the file, the first title, with one.
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBFTop title", "Top title"},
        {"UTF-8 C1 control stays UTF-8", "A\xC2\x81Z", Utf8("A\xC2\x81Z")},
        {"Latin-1 bytes", "Fu\xDF \xB0K \xB5m \xA0\xFF", Utf8("Fuß °K µm \u00A0ÿ")},
        {"every byte 0x80 ... 0x9F",
         "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
         "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F",
         Utf8("€\xC2\x81‚ƒ„…†‡ˆ‰Š‹Œ\xC2\x8DŽ\xC2\x8F\xC2\x90‘’“”•–—˜™š›œ\xC2\x9DžŸ")},
        {"a title written on Windows", "Druck \x84Kessel\x93 \x96 5 \x80",
         Utf8("Druck „Kessel“ – 5 €")},
        {"valid UTF-8 then a stray byte", "Ma\xC3\x9F \x80", Utf8("MaÃŸ €")},
        {"cut-off sequence", "x \xE2\x82", Utf8("x â‚")},
        {"overlong form", "\xC0\xAF", Utf8("À¯")},
        {"encoded surrogate", "\xED\xA0\x80", Utf8("í\u00A0€")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Utf8("ô\xC2\x90€€")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToQString(c.bytes), c.text);
        EXPECT_EQ(ToQString(c.bytes, c.bytes), c.text);
    }
    for (int byte = 0xA0; byte <= 0xFF; ++byte)
        EXPECT_EQ(ToQString(std::string(1, static_cast<char>(byte))), QChar(byte)) << byte;
}

// A stacked title is printed word by word: each word in the encoding of the whole title, even
// a word of code page 1252 bytes that happen to be valid UTF-8.
TEST(TextCodecTest, APartIsReadAsItsWholeText) {
    EXPECT_EQ(ToQString("\xC3\xA4", "\xC3\xA4 \xB0"), Utf8("Ã¤"));
    EXPECT_EQ(ToQString("\xC3\xA4", "\xC3\xA4 \xC2\xB0"), Utf8("ä"));
}

// What the page window and the settings dialogs store back: the file's bytes for a text the
// user left as it was shown, UTF-8 for an edited one.
TEST(TextCodecTest, AnUnchangedTextKeepsItsBytesAndAnEditedOneIsUtf8) {
    const struct {
        const char* what;
        QString text;
        std::string shownFrom, bytes;
    } cases[] = {
        {"code page 1252, unchanged", Utf8("5 € \xC2\x81"), "5 \x80 \x81", "5 \x80 \x81"},
        {"code page 1252, edited", Utf8("5 € mehr"), "5 \x80", "5 \xE2\x82\xAC mehr"},
        {"UTF-8, unchanged", Utf8("Δp"), "\xCE\x94p", "\xCE\x94p"},
        {"UTF-8, edited", Utf8("Δp 2"), "\xCE\x94p", "\xCE\x94p 2"},
        {"typed into an empty text", Utf8("Ärger"), "", "\xC3\x84rger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToBytes(c.text, c.shownFrom), c.bytes);
    }
}

} // namespace
} // namespace curvista
