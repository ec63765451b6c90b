#include "data/GraphicsDefaults.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace curvista {
namespace {

// A GRFDEF.PAR with the given blocks; each block is its rows, each row "line, colour, type,
// symbol, text".
std::vector<std::string> GrfFile(const std::vector<std::vector<std::string>>& blocks,
                                 const std::string& countLine = "") {
    std::vector<std::string> lines;
    for (int i = 1; i <= 15; ++i)
        lines.push_back("comment " + std::to_string(i));
    lines.push_back(countLine.empty() ? std::to_string(blocks.size()) : countLine);
    int f = 0;
    for (const auto& rows : blocks) {
        ++f;
        lines.insert(lines.end(),
                     {"Figure " + std::to_string(f), "Polar, IFAUTO", f == 2 ? "1, 1" : "0, 3",
                      "Xmin, Xmax, Ymin, Ymax", "0, 10.5, -1, 1e3", "X and Y majors", "5, 4", "c",
                      "c", "c", std::to_string(rows.size()), "rows"});
        lines.insert(lines.end(), rows.begin(), rows.end());
    }
    return lines;
}

TEST(GraphicsDefaultsTest, ReadsBlocksAndTranslatesLineTypes) {
    test::TempDir dir;
    const std::string path = dir.Write(
        "GRFDEF.PAR",
        GrfFile({{"1, 4, 0, 3, \"Speed 100%, design\"", "2, 2, 4, 0, Surge line", "3, 1, 3, 14, x"},
                 {"1, 1, 1, 1, a", "2, 1, 2, 2, b", "3, 0, 0, 0, c", "4, 0, 0, 0, d",
                  "5, 9, 1, 7, e"}}));
    GraphicsDefaults g;
    test::RecordingMessages messages;
    int count = -1;
    ReadGraphicsDefaults(path, 2, g, messages, count);
    EXPECT_TRUE(messages.warnings.empty());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(g.grfMaxLines, 5);
    const GrfFigure& f1 = g.figures[1];
    EXPECT_EQ(f1.grfPolar, 0);
    EXPECT_EQ(f1.grfIfAuto, 3);
    EXPECT_EQ(f1.grfXMax, 10.5f);
    EXPECT_EQ(f1.grfYMax, 1000.0f);
    EXPECT_EQ(f1.grfXMajor, 5);
    EXPECT_EQ(f1.grfYMajor, 4);
    EXPECT_EQ(f1.grfLineCount, 3);
    EXPECT_EQ(g.figures[2].grfPolar, 1);
    EXPECT_EQ(g.figures[2].grfLineCount, 5);

    const GrfLine& first = g.Line(1, 1);
    EXPECT_EQ(first.grfLineColor, 4);
    EXPECT_EQ(first.grfLineType, 5); // "Invisible"
    EXPECT_EQ(first.grfLineSymbol, 3);
    EXPECT_EQ(first.grfLineLabel, "Speed 100%, design");
    EXPECT_EQ(g.Line(2, 1).grfLineType, 2); // "Dotted"
    EXPECT_EQ(g.Line(3, 1).grfLineType, 3);
    EXPECT_EQ(g.Line(1, 2).grfLineType, 0);
    EXPECT_EQ(g.Line(2, 2).grfLineType, 1);
    // Rows beyond a block's own count read empty.
    const GrfLine& beyond = g.Line(5, 1);
    EXPECT_EQ(beyond.grfLineColor, 0);
    EXPECT_EQ(beyond.grfLineType, 0);
    EXPECT_EQ(beyond.grfLineSymbol, 0);
    EXPECT_EQ(beyond.grfLineLabel, "");
    g.EditLine(5, 1).grfLineColor = 12;
    EXPECT_EQ(g.Line(5, 1).grfLineColor, 12);
}

TEST(GraphicsDefaultsTest, FewerBlocksThanFiguresIsOnlyAWarning) {
    test::TempDir dir;
    const std::string path = dir.Write("GRFDEF.PAR", GrfFile({{"1, 4, 1, 3, a"}}));
    GraphicsDefaults g;
    test::RecordingMessages messages;
    int count = 0;
    ReadGraphicsDefaults(path, 2, g, messages, count);
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{path + "file has insufficient number of figures defined.  "
                                               "Only plot up to figure 1."}));
    EXPECT_EQ(count, 1);
    ReadGraphicsDefaults(path, 0, g, messages, count); // more blocks than figures: no message
    EXPECT_EQ(messages.warnings.size(), 1u);
}

TEST(GraphicsDefaultsTest, FailuresGiveTheirMessages) {
    test::TempDir dir;
    const std::string eof = ").  Check these: number of figures, number of lines, etc.";
    auto full = GrfFile({{"1, 4, 1, 3, a", "2, 4, 1, 3, b"}});
    auto cut = full;
    cut.pop_back();
    struct Case {
        std::string file;
        std::vector<std::string> lines;
        std::string expected; // with the path spliced in at '@'
    };
    const std::vector<Case> cases = {
        {"missing.par", {}, "Graphics Default Parameters file not found: @."},
        {"cut.par", cut, "Input past end of file (@" + eof},
        {"count_too_large.par", GrfFile({{"1, 4, 1, 3, a"}}, "7"),
         "Input past end of file (@" + eof},
        {"count_with_comment.par", GrfFile({{"1, 4, 1, 3, a"}}, "1 block"),
         "Run-time error 13: Type mismatch (@, line 26): \"c\" read as a number."},
        {"negative_count.par", GrfFile({}, "-1"),
         "Run-time error 9: Subscript out of range (@, line 16): the number of figures -1 is "
         "negative."},
        {"bad_line_type.par", GrfFile({{"1, 4, 7, 3, a"}}),
         "Run-time error 9: Subscript out of range (@, line 29): line type 7 is not 0 to 4."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path =
            c.lines.empty() ? (dir.path() / c.file).string() : dir.Write(c.file, c.lines);
        std::string expected = c.expected;
        expected.replace(expected.find('@'), 1, path);
        GraphicsDefaults g;
        test::RecordingMessages messages;
        int count = 0;
        try {
            ReadGraphicsDefaults(path, 1, g, messages, count);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

TEST(GraphicsDefaultsTest, LineStyleCodes) {
    const int styles[] = {5, 0, 1, 3, 2};
    for (int code = 0; code <= 4; ++code) {
        EXPECT_EQ(CodeToLineType(code), styles[code]);
        EXPECT_EQ(LineTypeToCode(styles[code]), code);
    }
    EXPECT_EQ(LineTypeToCode(4), 0);
}

} // namespace
} // namespace curvista
