/*
 * Runs HPGL writing functions against an in-memory sink and compares the exact bytes they send,
 * blanks and line ends included. Most tests are tables whose rows pair a call with its expected
 * text, and pass through one helper that builds a writer, runs the commands, flushes and returns
 * what the sink gathered. The last test feeds a writer directly, because it also needs the size of
 * each block handed to the sink.
 */
#include "render/Hpgl.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace curvista {
namespace {

using Commands = std::function<void(HpglWriter&)>;

// The writer gathers output into blocks, so Flush has to come before the return: a short command
// may still be waiting in the writer until then.
std::string Written(const Commands& commands) {
    std::string bytes;
    HpglWriter out([&](std::string_view block) { bytes += block; });
    commands(out);
    out.Flush();
    return bytes;
}

// Calls Real alone, outside any command, so the result is the bare field with no CR LF after it.
std::string RealField(float value) {
    return Written([&](HpglWriter& out) { out.Real(value); });
}

struct LineCase {
    const char* what;
    Commands commands;
    std::string line; // without the CR LF
};

// A number that is not negative starts with a blank and a negative one with its sign in that
// place, hence "PA 1" but "PA-10". The second argument of the character size scales the first:
// 0.25 and 1.5 give .25 and 0.25 * 1.5 = .375.
TEST(HpglTest, EachWriterWritesOneLine) {
    const LineCase cases[] = {
        {"line", [](HpglWriter& o) { HpglLine(o, 120, 3400, 5600, 3400); },
         "PA 120 , 3400 ;PD 5600 , 3400 ;PU;"},
        {"negative line", [](HpglWriter& o) { HpglLine(o, -10, 20, 30, 40); },
         "PA-10 , 20 ;PD 30 , 40 ;PU;"},
        {"integer extremes",
         [](HpglWriter& o) {
             HpglMoveTo(o, std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
         },
         "PU;PA 2147483647 ,-2147483648 ;"},
        {"scale", [](HpglWriter& o) { HpglScale(o, 0, 12240, 0, 15840); },
         "SC 0 , 12240 , 0 , 15840 ;"},
        {"filled rect", [](HpglWriter& o) { HpglFilledRect(o, 1, -2, 300, 400); },
         "PA 1 ,-2 ;PD;RA 300 , 400 ;PU;"},
        {"circle", [](HpglWriter& o) { HpglCircle(o, 1000, 2000, 40); },
         "PA 1000 , 2000 ;PD;CI 40 ;PU;"},
        {"wedge", [](HpglWriter& o) { HpglWedge(o, 1000, 2000, 40, 0, 360); },
         "PA 1000 , 2000 ;PD;WG 40 , 0 , 360 ;PU;"},
        {"pie wedge", [](HpglWriter& o) { HpglWedge(o, 5, 6, 7, -90, -180); },
         "PA 5 , 6 ;PD;WG 7 ,-90 ,-180 ;PU;"},
        {"direction up", [](HpglWriter& o) { HpglDirection(o, 0, 1); }, "DI 0 , 1 ;"},
        {"direction right", [](HpglWriter& o) { HpglDirection(o, 1, 0); }, "DI 1 , 0 ;"},
        {"char size", [](HpglWriter& o) { HpglCharSize(o, 0.25f, 1.5f); }, "SI .25 , .375 ;"},
        {"move", [](HpglWriter& o) { HpglMoveTo(o, 0, -7); }, "PU;PA 0 ,-7 ;"},
        {"pen 1", [](HpglWriter& o) { HpglSelectPen(o, 1); }, "SP1;"},
        {"pen 12", [](HpglWriter& o) { HpglSelectPen(o, 12); }, "SP12;"},
        {"pen -1", [](HpglWriter& o) { HpglSelectPen(o, -1); }, "SP-1;"},
        {"pen stored", [](HpglWriter& o) { HpglSelectPen(o, 0); }, "SP0;"},
        {"no rotation", [](HpglWriter& o) { HpglStartPlot(o, 0); }, "IP;"},
        {"rotation 90", [](HpglWriter& o) { HpglStartPlot(o, 90); }, "RO 90 ;IP;"},
        {"rotation -0.5", [](HpglWriter& o) { HpglStartPlot(o, -0.5f); }, "RO-.5 ;IP;"},
        {"page end", [](HpglWriter& o) { HpglPageEnd(o); }, "PG1;"},
        {"label", [](HpglWriter& o) { HpglLabel(o, "  Time (s), 2 "); }, "LB  Time (s), 2 \x03"},
        {"empty label", [](HpglWriter& o) { HpglLabel(o, ""); }, "LB\x03"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(Written(c.commands), c.line + "\r\n") << c.what;
    }
}

// The rows carry their own CR LF because a code with no line type, such as 4, 6 or -1, must write
// nothing at all, not even an empty line.
TEST(HpglTest, LineTypes) {
    const struct {
        int code;
        const char* bytes;
    } cases[] = {
        {0, "LT;\r\n"},
        {1, "LT 2, 0;\r\n"},
        {2, "LT 1, 0;\r\n"},
        {3, "LT 2, 1;\r\n"},
        {5, "LT 0, 0;\r\n"},
        {4, ""},
        {6, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written([&](HpglWriter& o) { HpglLineType(o, c.code); }), c.bytes) << c.code;
    }
}

// A real is the general layout of its seven rounded digits (data/NumberLayout.h) and a blank;
// the values a plotter could not read become numbers.
TEST(HpglTest, RealFields) {
    // Seven digits turn 12345678 into 1.234568E+07. Negative zero loses its sign, an infinity
    // becomes the largest finite float with the sign kept, and a NaN of either sign becomes 0.
    const struct {
        float value;
        const char* field;
    } cases[] = {
        {0, " 0 "},
        {-0.0f, " 0 "},
        {-0.5f, "-.5 "},
        {57.296f, " 57.296 "},
        {12345678, " 1.234568E+07 "},
        {1e-5f, " 1E-05 "},
        {std::numeric_limits<float>::infinity(), " 3.402823E+38 "},
        {-std::numeric_limits<float>::infinity(), "-3.402823E+38 "},
        {std::numeric_limits<float>::quiet_NaN(), " 0 "},
        {-std::numeric_limits<float>::quiet_NaN(), " 0 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RealField(c.value), c.field) << c.value;
    }
}

// The byte 3 ends a label, so one inside the text would cut it short and leave the rest to be read
// as commands. Each control byte becomes one blank, which keeps the length of the text.
TEST(HpglTest, LabelControlCharactersBecomeBlanks) {
    const struct {
        // A std::string and not a C string, since one row holds a zero byte that would end the
        // latter after its first character.
        std::string text;
        std::string written;
    } cases[] = {
        {"A\x03"
         "B",
         "A B"},
        {"\r\nPG;SP0;", "  PG;SP0;"},
        {std::string("x\0y", 3), "x y"},
        {"\t\x1b\x1f\x7f", "    "},
        {"\x03", " "},
        {"\xc2\xb0 C \x80\xff", "\xc2\xb0 C \x80\xff"}, // bytes above 127 pass as they are
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written([&](HpglWriter& o) { HpglLabel(o, c.text); }),
                  "LB" + c.written + "\x03\r\n")
            << c.written;
    }
}

// Output far beyond one block, with a line longer than a block in it, reaches the sink in
// order and in blocks, not line by line.
TEST(HpglTest, LargeOutputArrivesWholeInBlocks) {
    // One and a half blocks long, so the label cannot fit in a single block whatever the block
    // size is.
    const std::string longText(3 * HpglWriter::kBlockBytes / 2, 'x');
    std::string expected;
    std::string bytes;
    std::vector<std::size_t> blocks;
    HpglWriter out([&](std::string_view block) {
        bytes += block;
        blocks.push_back(block.size());
    });
    for (int i = 0; i < 100000; ++i) {
        HpglLine(out, i, 2 * i, i + 1, 7);
        // No coordinate here is negative, so the blank before each number can be spelled out: i =
        // 3 gives "PA 3 , 6 ;PD 4 , 7 ;PU;".
        expected += "PA " + std::to_string(i) + " , " + std::to_string(2 * i) + " ;PD " +
                    std::to_string(i + 1) + " , 7 ;PU;\r\n";
        // Placed midway, so that lines already waiting must go out before the label and later ones
        // after it.
        if (i == 50000) {
            HpglLabel(out, longText);
            expected += "LB" + longText + "\x03\r\n";
        }
    }
    out.Flush();
    EXPECT_TRUE(bytes == expected); // a diff of megabytes would not help
    // Allows at most three sends beyond the number of whole blocks, leaving room for partly filled
    // ones; sending line by line would take over 100000.
    EXPECT_LT(blocks.size(), expected.size() / HpglWriter::kBlockBytes + 4);
    out.Flush(); // nothing left to send
    // The sink only appends and the content was compared above, so an equal size shows that the
    // second Flush sent no bytes.
    EXPECT_EQ(bytes.size(), expected.size());
}

} // namespace
} // namespace curvista
