/*
 * Runs a table of texts through DisplayText and DisplayControls and compares each result with the
 * escaped form spelled out in the table. In these cases both replace ASCII control bytes other
 * than tab and line feed by \x and two hex digits. DisplayText also escapes C1 controls and bytes
 * that do not form valid UTF-8, which DisplayControls passes on unchanged. Each row runs as a test
 * of its own.
 */
#include "data/DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace curvista {
namespace {

using namespace std::string_literals;

struct DisplayCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A std::string because a text may hold a NUL: with the s suffix, "1\0002"s is the three bytes
    // 1, NUL, 2.
    std::string text;
    std::string forTerminal; // DisplayText
    std::string forBox;      // DisplayControls
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DisplayCase.
void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class DisplayTextTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTextTest, EscapesWhatCouldActOnTheDisplay) {
    EXPECT_EQ(DisplayText(GetParam().text), GetParam().forTerminal);
    EXPECT_EQ(DisplayControls(GetParam().text), GetParam().forBox);
}

// Sequences of two, three and four bytes, with code points at the edges of what is valid: U+10FFFF
// is the last one, and U+D7FF and U+E000 lie on either side of the surrogates.
const std::string kValidUtf8 = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xc2\xa0 \xef\xbf\xbd "
                               "\xf4\x8f\xbf\xbf \xed\x9f\xbf \xee\x80\x80";

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayTextTest,
    testing::Values(
        DisplayCase{"plain_message", "Overflow (C:\\runs\\A.PLT, line 3): \"1e99\".",
                    "Overflow (C:\\runs\\A.PLT, line 3): \"1e99\".",
                    "Overflow (C:\\runs\\A.PLT, line 3): \"1e99\"."},
        DisplayCase{"line_feed_and_tab_kept", "a\tb\nc", "a\tb\nc", "a\tb\nc"},
        DisplayCase{"terminal_sequences", "\033[2J\033]0;owned\a", "\\x1b[2J\\x1b]0;owned\\x07",
                    "\\x1b[2J\\x1b]0;owned\\x07"},
        DisplayCase{"nul_does_not_cut", "1\0002"s, "1\\x002", "1\\x002"},
        DisplayCase{"cr_backspace_del", "a\rb\bc\x7f", "a\\x0db\\x08c\\x7f", "a\\x0db\\x08c\\x7f"},
        DisplayCase{"unit_separator", "\x1f", "\\x1f", "\\x1f"},
        DisplayCase{"valid_utf8_passes", kValidUtf8, kValidUtf8, kValidUtf8},
        DisplayCase{"c1_controls_in_utf8", "\xc2\x80|\xc2\x9b[2J|\xc2\x9f",
                    "\\xc2\\x80|\\xc2\\x9b[2J|\\xc2\\x9f", "\xc2\x80|\xc2\x9b[2J|\xc2\x9f"},
        DisplayCase{"latin1_byte", "caf\xe9", "caf\\xe9", "caf\xe9"},
        DisplayCase{"lone_c1_byte", "\x9b[2J", "\\x9b[2J", "\x9b[2J"},
        DisplayCase{"overlong", "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf",
                    "\\xc0\\xaf\\xc1\\xbf\\xe0\\x80\\xaf\\xf0\\x80\\x80\\xaf",
                    "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf"},
        DisplayCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\xed\xa0\x80"},
        DisplayCase{"beyond_u10ffff", "\xf4\x90\x80\x80\xf5\x80", "\\xf4\\x90\\x80\\x80\\xf5\\x80",
                    "\xf4\x90\x80\x80\xf5\x80"},
        DisplayCase{"cut_off_sequences", "\xe2\x82x\xf0\x9f\x98", "\\xe2\\x82x\\xf0\\x9f\\x98",
                    "\xe2\x82x\xf0\x9f\x98"},
        DisplayCase{"empty", "", "", ""}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace curvista
