/*
 * Checks ReadGraphicsDefaults on small files built by GrfFile, and the two functions that
 * translate between line type codes and line types. The reader fills a GraphicsDefaults and a
 * count of figures, sends warnings to the message sink and throws DataFileError when it refuses a
 * file. The tests therefore look at three results: the values, the recorded warnings and the text
 * of the exception. Line numbers in the expected messages depend on the layout GrfFile writes.
 */
#include "data/GraphicsDefaults.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace curvista {
namespace {

// A GRFDEF.PAR with the given blocks; each block is its rows, each row "line, colour, type,
// symbol, text".
std::vector<std::string> GrfFile(const std::vector<std::vector<std::string>>& blocks,
                                 const std::string& countLine = "") {
    std::vector<std::string> lines;
    for (int i = 1; i <= 15; ++i)
        lines.push_back("comment " + std::to_string(i));
    // A given countLine takes the place of the true number of blocks, which lets a test write a
    // count that disagrees with the file.
    lines.push_back(countLine.empty() ? std::to_string(blocks.size()) : countLine);
    int f = 0;
    for (const auto& rows : blocks) {
        ++f;
        // Figure 2 gets other polar and auto values than the rest, so a test can tell that each
        // block went to its own figure.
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
    // Starts at a value the reader cannot leave as a valid result, so the check below shows that
    // count was written.
    int count = -1;
    ReadGraphicsDefaults(path, 2, g, messages, count);
    EXPECT_TRUE(messages.warnings.empty());
    EXPECT_EQ(count, 2);
    // The larger of the two row counts, 3 and 5.
    EXPECT_EQ(g.grfMaxLines, 5);
    const GrfFigure& f1 = g.figures[1];
    EXPECT_EQ(f1.grfPolar, 0);
    EXPECT_EQ(f1.grfIfAuto, 3);
    EXPECT_EQ(f1.grfXMax, 10.5f);
    // Written in the file as 1e3.
    EXPECT_EQ(f1.grfYMax, 1000.0f);
    EXPECT_EQ(f1.grfXMajor, 5);
    EXPECT_EQ(f1.grfYMajor, 4);
    EXPECT_EQ(f1.grfLineCount, 3);
    EXPECT_EQ(g.figures[2].grfPolar, 1);
    EXPECT_EQ(g.figures[2].grfLineCount, 5);

    // Line takes the line number first and the figure second. Row "1, 4, 0, 3" of figure 1 has
    // colour 4, type code 0 and symbol 3, and code 0 is stored as line type 5.
    const GrfLine& first = g.Line(1, 1);
    EXPECT_EQ(first.grfLineColor, 4);
    EXPECT_EQ(first.grfLineType, 5); // "Invisible"
    EXPECT_EQ(first.grfLineSymbol, 3);
    // The quotes keep the comma inside the label and are not part of it.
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
    // A row past the block's own count can still be edited, because figure 1 has room for the 5
    // lines of the largest block.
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
    // The count is the number of blocks found, not the two figures asked for.
    EXPECT_EQ(count, 1);
    ReadGraphicsDefaults(path, 0, g, messages, count); // more blocks than figures: no message
    // The sink still holds the warning of the first call, so a size of 1 means that the second
    // call added none.
    EXPECT_EQ(messages.warnings.size(), 1u);
}

TEST(GraphicsDefaultsTest, FailuresGiveTheirMessages) {
    test::TempDir dir;
    const std::string eof = ").  Check these: number of figures, number of lines, etc.";
    auto full = GrfFile({{"1, 4, 1, 3, a", "2, 4, 1, 3, b"}});
    auto cut = full;
    // Drops the last row while the block still announces two, so the reader runs out of lines.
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
        // A case without lines is not written at all, which gives the path of a file that does not
        // exist.
        const std::string path =
            c.lines.empty() ? (dir.path() / c.file).string() : dir.Write(c.file, c.lines);
        std::string expected = c.expected;
        // Each expected text has one '@'. The path is known only once the temporary directory
        // exists.
        expected.replace(expected.find('@'), 1, path);
        GraphicsDefaults g;
        test::RecordingMessages messages;
        int count = 0;
        try {
            ReadGraphicsDefaults(path, 1, g, messages, count);
            // Without this, a file that is read without an error would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

// A row's colour and symbol outside their tables are kept as read with one warning a file,
// given once the whole file is read; its line type outside its table refuses the file. Row 1 of
// the first block is line 29 of the file.
TEST(GraphicsDefaultsTest, CodesOutsideTheirTables) {
    // Pieces of the expected messages; at fits a fault in the first row of the first block.
    const std::string at = "@, line 29: figure 1, line 1 has ";
    const std::string black = ", not 0 to 15; it is drawn in black.";
    const std::string none = ", not 0 to 14; its points and key entry are drawn without a symbol.";
    const std::string refused = "Run-time error 9: Subscript out of range (@, line 29): line type ";
    struct Case {
        std::vector<std::vector<std::string>> blocks;
        std::string message; // the warning, or the error when refused; '@' is the path
        bool refused = false;
    };
    // The first two rows hold the ends of the valid ranges: 0 and 15 for colours, 0 and 14 for
    // symbols. A warning names the first code outside its table and counts the others. With three
    // blocks, colour 16 is named, and symbol 15, colour 99 and symbol -1 make "3 more", although
    // only one figure is asked for: the later blocks are checked too.
    const Case cases[] = {
        {{{"1, 0, 0, 0, a"}}, ""},
        {{{"1, 15, 4, 14, a"}}, ""},
        {{{"1, 16, 1, 1, a"}}, at + "colour 16" + black},
        {{{"1, -1, 1, 1, a"}}, at + "colour -1" + black},
        {{{"1, 99, 1, 1, a"}}, at + "colour 99" + black},
        {{{"1, 2147483647, 1, 1, a"}}, at + "colour 2147483647" + black},
        {{{"1, 3, 1, 15, a"}}, at + "symbol 15" + none},
        {{{"1, 3, 1, -7, a"}}, at + "symbol -7" + none},
        {{{"1, 3, 1, 99, a"}}, at + "symbol 99" + none},
        {{{"1, -1, 1, 99, a"}},
         at + "colour -1" + black +
             " The file has 1 more colour or symbol outside its table, drawn the same way."},
        {{{"1, 0, 1, 0, a", "2, 16, 1, 15, b"}, {"1, 99, 1, 1, a"}, {"1, 1, 1, -1, a"}},
         "@, line 30: figure 1, line 2 has colour 16" + black +
             " The file has 3 more colours or symbols outside their tables, drawn the same way."},
        {{{"1, 3, 5, 1, a"}}, refused + "5 is not 0 to 4.", true},
        {{{"1, 3, -1, 1, a"}}, refused + "-1 is not 0 to 4.", true},
        {{{"1, 3, 9, 1, a"}}, refused + "9 is not 0 to 4.", true},
        // Refused after a colour outside its table: the error alone.
        {{{"1, 99, 1, 1, a", "2, 3, 9, 1, b"}},
         "Run-time error 9: Subscript out of range (@, line 30): line type 9 is not 0 to 4.",
         true},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks.front().back());
        const std::string path = dir.Write("GRFDEF.PAR", GrfFile(c.blocks));
        std::string expected = c.message;
        // A row without a message has no '@' to replace and expects no warning.
        if (!expected.empty()) expected.replace(expected.find('@'), 1, path);
        GraphicsDefaults g;
        test::RecordingMessages messages;
        int count = 0;
        try {
            ReadGraphicsDefaults(path, 1, g, messages, count);
            EXPECT_FALSE(c.refused);
            EXPECT_EQ(messages.warnings, expected.empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{expected});
            // Kept as the file has them: the drawing and the Modify dialog see the values.
            int colour = 0, symbol = 0;
            // Takes the expected values from the row's own text, skipping its line number and
            // type: "1, 3, 1, -7, a" gives colour 3 and symbol -7.
            std::sscanf(c.blocks.front().back().c_str(), "%*d, %d, %*d, %d", &colour, &symbol);
            // The last row of the first block, the same one sscanf read, so its line number is the
            // number of rows in that block.
            const GrfLine& row = g.Line(static_cast<int>(c.blocks.front().size()), 1);
            EXPECT_EQ(row.grfLineColor, colour);
            EXPECT_EQ(row.grfLineSymbol, symbol);
        } catch (const DataFileError& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(std::string(e.what()), expected);
            // Since the warning waits for the end of the file, a refusal on a later row leaves
            // none behind.
            EXPECT_TRUE(messages.warnings.empty());
        }
    }
}

// Codes 0 to 4 stand for line types 5, 0, 1, 3 and 2, and the way back must give the same code.
// Type 4 is not among them and turns into code 0, the code that type 5 has as well.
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
