/*
 * Tests for the readers of three settings files in which a value is found by its line number and
 * its place on that line. Each test builds the lines in memory, writes them to a temporary
 * directory, runs the real reader on that path and then looks at the filled struct or at the text
 * of the thrown DataFileError. The values are chosen so that a wrong result shows which line and
 * item was read instead. Error texts are compared in full, including the path and line number, so
 * a change in wording breaks these tests as well.
 */
#include "data/Config.h"
#include "data/DisplaySettings.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace curvista {
namespace {

// A fixed-layout file of the given length: the value lines given, "comment" elsewhere.
std::vector<std::string> Layout(int length, const std::map<int, std::string>& values) {
    std::vector<std::string> lines;
    // Counts from 1 so that n is the line number used in the map keys and in the readers' error
    // messages. A key outside 1..length is silently ignored, so a value line beyond the given
    // length never reaches the file.
    for (int n = 1; n <= length; ++n) {
        const auto it = values.find(n);
        // The filler carries its own line number and does not start with a digit. A reader that is
        // off by a line therefore trips over "comment" where it wants a number, or leaves a text
        // such as "comment 47" in a field, which names the line it came from.
        lines.push_back(it != values.end() ? it->second : "comment " + std::to_string(n));
    }
    return lines;
}

std::vector<std::string> ConfigDat(const std::string& plotLine, const std::string& countLine,
                                   const std::vector<std::string>& dirs) {
    auto lines = Layout(28, {{14, "Project"},
                             {16, "Run 7"},
                             {18, plotLine},
                             {20, "x"},
                             {22, "y"},
                             {24, "z"},
                             {27, countLine}});
    lines.insert(lines.end(), dirs.begin(), dirs.end());
    return lines;
}

// The choice counts from 1: "3, 2" with A, B, C gives "B", where counting from 0 would give "C".
TEST(ReadConfigTest, TakesThePlotFileAndTheChosenRunDirectory) {
    struct Case {
        std::string plotLine;
        std::string plotFile;
    };
    // The second case has a comma inside quotes. The quotes keep the path together as one item and
    // are not part of the result, so "runs/a,b.plt" comes back without them.
    for (const Case& c : {Case{"DEMO.PLT", "DEMO.PLT"}, Case{"\"runs/a,b.plt\"", "runs/a,b.plt"}}) {
        test::TempDir dir;
        const std::string path =
            dir.Write("CONFIG.DAT", ConfigDat(c.plotLine, "3, 2", {"A", "B", "C"}));
        Paths paths;
        ReadConfig(path, paths);
        EXPECT_EQ(paths.plotFileName, c.plotFile);
        EXPECT_EQ(paths.runDir, "B");
    }
    // The separator is added only when the directory does not already end in one: "B" gains a
    // slash, "runs/" does not get a second.
    EXPECT_EQ(GraphicsDefaultsPath("B"), "B/GRFDEF.PAR");
    EXPECT_EQ(GraphicsDefaultsPath("runs/"), "runs/GRFDEF.PAR");
}

// Runs one table of broken inputs through ReadConfig and compares the whole message. A file that
// cannot be opened is reported without a line number; the other failures carry the line on which
// reading or checking failed.
TEST(ReadConfigTest, FailuresNameTheFile) {
    test::TempDir dir;
    auto cut = ConfigDat("DEMO.PLT", "3, 2", {"A", "B"});
    struct Case {
        const char* file;
        // Empty means that the file is not written at all, which gives the "File not found" case.
        // A case with no directories still has the 28 fixed lines, so it does not count as empty.
        std::vector<std::string> lines;
        std::string expected; // '@' stands for the path
    };
    const std::vector<Case> cases = {
        {"missing.dat", {}, "Run-time error 53: File not found (@)."},
        // Unquoted, the path ends at its comma; the rest of the line is taken for the comment
        // line after it, so every later line is read one line early.
        {"path_with_comma.dat", ConfigDat("runs/a,b.plt", "3, 2", {"A", "B", "C"}),
         "Run-time error 13: Type mismatch (@, line 26): \"comment\" read as a number."},
        {"short.dat", cut, "Run-time error 62: Input past end of file (@, line 31)."},
        {"k_too_large.dat", ConfigDat("D.PLT", "2, 3", {"A", "B"}),
         "Run-time error 9: Subscript out of range (@, line 27): run directory number 3 is not one "
         "of the 2 directories listed."},
        {"k_zero.dat", ConfigDat("D.PLT", "2, 0", {"A", "B"}),
         "Run-time error 9: Subscript out of range (@, line 27): run directory number 0 is not one "
         "of the 2 directories listed."},
        {"n_negative.dat", ConfigDat("D.PLT", "-2, 1", {}),
         "Run-time error 9: Subscript out of range (@, line 27): the number of directories -2 is "
         "negative."},
    };
    for (const Case& c : cases) {
        // All cases share the same assertions, so the file name is attached to any failure to tell
        // which row caused it.
        SCOPED_TRACE(c.file);
        const std::string path =
            c.lines.empty() ? (dir.path() / c.file).string() : dir.Write(c.file, c.lines);
        std::string expected = c.expected;
        // The path is known only once the temporary directory exists, hence the placeholder. Only
        // the first '@' is replaced, and each expected text must contain one: otherwise find
        // returns npos and replace throws std::out_of_range.
        expected.replace(expected.find('@'), 1, path);
        Paths paths;
        try {
            ReadConfig(path, paths);
            // ADD_FAILURE records the missing exception and lets the loop go on to the remaining
            // cases, whereas FAIL would leave the test at once.
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

// Every value line of CONFIGW.PLT with values that tell its line and position apart: the
// k-th item of line n is n.k (integers n*10+k).
const std::map<int, std::string> kPltValues = {
    {4, "4.1, 4.2, 43, 44, 4.5, 4.6"},
    {7, "7.1, 7.2, 7.3, 7.4, 7.5"},
    {10, "10.1, 10.2, 10.3, 10.4"},
    {13, "13.1, 13.2, 13.3, 13.4"},
    {16, "161, 16.2, 16.3, 16.4"},
    {19, "191, 19.2, 19.3, 19.4"},
    {22, "221, 22.2, 22.3, 22.4"},
    {25, "251, 25.2, 25.3, 25.4, 25.5"},
    {28, "281, 28.2, 28.3, 28.4, 28.5"},
    {31, "31.1"},
    {34, "34.1"},
    {37, "37.1, 37.2, 37.3"},
    {41, "411, 41.2, 41.3, 41.4, 41.5"},
    {44, "44.1, 44.2, 44.3, 44.4"},
    {47, "471, 47.2, 47.3"},
    {48, "Arial, Bold"},
    {51, "511, 51.2, 51.3"},
    {52, "Times New Roman"},
    {55, "551, 55.2, 55.3"},
    {56, "F56"},
    {59, "591, 59.2, 59.3, 59.4"},
    {60, "F60"},
    {63, "631, 63.2, 63.3, 63.4"},
    {64, "F64"},
    {67, "67.1, 67.2"},
    {68, "F68"},
    {71, "71.1, 71.2"},
    {72, "F72"},
    {75, "75.1, 75.2, 75.3, 75.4"},
    {76, "  Courier New"},
    {79, "79.1"},
    {82, "821, 82.2, 82.3, 82.4, 82.5"},
    {85, "85.1, 85.2, 85.3, 85.4"},
    {87, "87.1"},
    {90, "901, 90.2, 90.3"},
    {93, "931, 93.2, 93.3"},
    {96, "961, 96.2, 96.3"},
    {99, "991, 99.2, 99.3, 99.4"},
    {102, "1021, 102.2, 102.3, 102.4"},
    {105, "105.1, 105.2"},
    {108, "108.1, 108.2"},
    {111, "111.1, 111.2, 111.3, 111.4"},
    {115, "1151, 1152, 1153, 1154"},
    {118, "118.1, 118.2, 118.3, 118.4, 1185, 1186"},
    {121, "121.1, 121.2"},
    {123, "-1"},
    {126, "1261, 1262, 1263"},
};

TEST(ReadPltSettingsTest, EveryValueLandsInItsField) {
    test::TempDir dir;
    const std::string path = dir.Write("CONFIGW.PLT", Layout(126, kPltValues));
    PltSettings s;
    ReadPltSettings(path, s);
    const std::vector<std::pair<float, float>> reals = {
        {s.pageWidthPct, 4.1f},
        {s.pageHeightPct, 4.2f},
        {s.pageLeftPct, 4.5f},
        {s.pageTopPct, 4.6f},
        {s.btnWidthPct, 7.1f},
        {s.btnHeightPct, 7.2f},
        {s.btnLeftPct, 7.3f},
        {s.btnBottomPct, 7.4f},
        {s.btnGapPct, 7.5f},
        {s.screenPageLayout.WidthPct, 10.1f},
        {s.screenPageLayout.HeightPct, 10.2f},
        {s.screenPageLayout.TopPct, 10.3f},
        {s.screenPageLayout.LeftPct, 10.4f},
        {s.screenPlotLayout.WidthPct, 13.1f},
        {s.screenPlotLayout.HeightPct, 13.2f},
        {s.screenPlotLayout.LeftPct, 13.3f},
        {s.screenPlotLayout.TopPct, 13.4f},
        {s.pltScreenTitle[TopTitle].widthPct, 16.2f},
        {s.pltScreenTitle[TopTitle].topPct, 16.3f},
        {s.pltScreenTitle[TopTitle].heightPct, 16.4f},
        {s.pltScreenTitle[LegendTitle].heightPct, 19.4f},
        {s.pltScreenTitle[BottomTitle].widthPct, 22.2f},
        {s.pltScreenTitle[YAxisTitle].widthPct, 25.2f},
        {s.pltScreenTitle[YAxisTitle].topPct, 25.3f},
        {s.pltScreenTitle[YAxisTitle].leftPct, 25.4f},
        {s.pltScreenTitle[YAxisTitle].heightPct, 25.5f},
        {s.pltScreenTitle[XAxisTitle].leftPct, 28.4f},
        {s.xLabelScreenGapPct, 31.1f},
        {s.yLabelScreenGapPct, 34.1f},
        {s.keyGapPctScreen, 37.1f},
        {s.keyBoxPctScreen, 37.2f},
        {s.keyStepPctScreen, 37.3f},
        {s.printerPageLayout.WidthPct, 41.2f},
        {s.printerPageLayout.HeightPct, 41.3f},
        {s.printerPageLayout.LeftPct, 41.4f},
        {s.printerPageLayout.TopPct, 41.5f},
        {s.printerPlotLayout.WidthPct, 44.1f},
        {s.printerPlotLayout.TopPct, 44.4f},
        {s.pltPrinterTitle[TopTitle].yPct, 47.2f},
        {s.pltPrinterTitle[TopTitle].fontSize, 47.3f},
        {s.pltPrinterTitle[LegendTitle].yPct, 51.2f},
        {s.pltPrinterTitle[BottomTitle].fontSize, 55.3f},
        {s.pltPrinterTitle[YAxisTitle].xPct, 59.2f},
        {s.pltPrinterTitle[YAxisTitle].yPct, 59.3f},
        {s.pltPrinterTitle[YAxisTitle].fontSize, 59.4f},
        {s.pltPrinterTitle[XAxisTitle].xPct, 63.2f},
        {s.xLabelPrinterFontSize, 67.1f},
        {s.xLabelPrinterY, 67.2f},
        {s.yLabelPrinterFontSize, 71.1f},
        {s.yLabelPrinterGapPct, 71.2f},
        {s.keyTopPctPrinter, 75.1f},
        {s.keyLeftPctPrinter, 75.2f},
        {s.keyStepPctPrinter, 75.3f},
        {s.keyFontSizePrinter, 75.4f},
        {s.symbolSize, 79.1f},
        {s.plotterPageLayout.WidthPct, 82.2f},
        {s.plotterPageLayout.TopPct, 82.5f},
        {s.plotterPlotLayout.WidthPct, 85.1f},
        {s.plotterPlotLayout.LeftPct, 85.3f},
        {s.plotterUnused, 87.1f},
        {s.pltPlotterTitle[TopTitle].yPct, 90.2f},
        {s.pltPlotterTitle[TopTitle].charWidth, 90.3f},
        {s.pltPlotterTitle[LegendTitle].yPct, 93.2f},
        {s.pltPlotterTitle[BottomTitle].charWidth, 96.3f},
        {s.pltPlotterTitle[YAxisTitle].xPct, 99.2f},
        {s.pltPlotterTitle[YAxisTitle].yPct, 99.3f},
        {s.pltPlotterTitle[YAxisTitle].charWidth, 99.4f},
        {s.pltPlotterTitle[XAxisTitle].xPct, 102.2f},
        {s.xLabelPlotterCharWidth, 105.1f},
        {s.xLabelPlotterY, 105.2f},
        {s.yLabelPlotterCharWidth, 108.1f},
        {s.yLabelPlotterGapPct, 108.2f},
        {s.keyTopPctPlotter, 111.1f},
        {s.keyLeftPctPlotter, 111.2f},
        {s.keyStepPctPlotter, 111.3f},
        {s.keyFontSizePlotter, 111.4f},
        {s.xMajorTickLen, 118.1f},
        {s.xMinorTickLen, 118.2f},
        {s.yMajorTickLen, 118.3f},
        {s.yMinorTickLen, 118.4f},
        {s.plotterCharAspect, 121.1f},
        {s.plotterRotation, 121.2f},
    };
    for (std::size_t i = 0; i < reals.size(); ++i)
        EXPECT_EQ(reals[i].first, reals[i].second) << "real number " << i;
    const std::vector<std::pair<int, int>> integers = {
        {s.pageCenterX, 43},
        {s.pageCenterY, 44},
        {s.pltScreenTitle[TopTitle].show, 161},
        {s.pltScreenTitle[LegendTitle].show, 191},
        {s.pltScreenTitle[BottomTitle].show, 221},
        {s.pltScreenTitle[YAxisTitle].show, 251},
        {s.pltScreenTitle[XAxisTitle].show, 281},
        {s.pageFrameFlagA, 411},
        {s.pltPrinterTitle[TopTitle].show, 471},
        {s.pltPrinterTitle[LegendTitle].show, 511},
        {s.pltPrinterTitle[BottomTitle].show, 551},
        {s.pltPrinterTitle[YAxisTitle].show, 591},
        {s.pltPrinterTitle[XAxisTitle].show, 631},
        {s.pageFrameFlagB, 821},
        {s.pltPlotterTitle[TopTitle].show, 901},
        {s.pltPlotterTitle[LegendTitle].show, 931},
        {s.pltPlotterTitle[BottomTitle].show, 961},
        {s.pltPlotterTitle[YAxisTitle].show, 991},
        {s.pltPlotterTitle[XAxisTitle].show, 1021},
        {s.showBottomXTicks, 1151},
        {s.showTopXTicks, 1152},
        {s.showLeftYTicks, 1153},
        {s.showRightYTicks, 1154},
        {s.xMinorDivs, 1185},
        {s.yMinorDivs, 1186},
        {s.symbolSkipping, -1},
        {s.titleSentenceCase1, 1261},
        {s.titleSentenceCase2, 1262},
        {s.labelSentenceCase, 1263},
    };
    for (std::size_t i = 0; i < integers.size(); ++i)
        EXPECT_EQ(integers[i].first, integers[i].second) << "integer " << i;
    // Font-name lines are taken whole, commas and blanks included.
    EXPECT_EQ(s.pltPrinterTitle[TopTitle].fontName, "Arial, Bold");
    EXPECT_EQ(s.pltPrinterTitle[LegendTitle].fontName, "Times New Roman");
    EXPECT_EQ(s.pltPrinterTitle[BottomTitle].fontName, "F56");
    EXPECT_EQ(s.pltPrinterTitle[YAxisTitle].fontName, "F60");
    EXPECT_EQ(s.pltPrinterTitle[XAxisTitle].fontName, "F64");
    EXPECT_EQ(s.xLabelPrinterFont, "F68");
    EXPECT_EQ(s.yLabelPrinterFont, "F72");
    EXPECT_EQ(s.keyFontName, "  Courier New");
}

TEST(ReadPltSettingsTest, ShortFileEndsWithTheRunTimeMessage) {
    test::TempDir dir;
    auto lines = Layout(126, kPltValues);
    lines.resize(120);
    const std::string path = dir.Write("CONFIGW.PLT", lines);
    PltSettings s;
    try {
        ReadPltSettings(path, s);
        // FAIL returns from the test here, so the case of no exception is reported instead of
        // passing unnoticed.
        FAIL() << "a short file must fail";
    } catch (const DataFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Run-time error 62: Input past end of file (" + path + ", line 121).");
    }
}

TEST(ReadPolSettingsTest, EveryValueLandsInItsField) {
    const std::map<int, std::string> values = {
        {3, "31, 32"},
        {7, "71, 7.2, 7.3, 7.4, 7.5"},
        {10, "101, 10.2, 10.3, 10.4, 10.5"},
        {13, "131, 13.2, 13.3, 13.4, 13.5"},
        {16, "161, 16.2, 16.3, 16.4"},
        {19, "191, 19.2, 19.3, 19.4, 19.5"},
        {22, "221, 22.2, 22.3"},
        {26, "261, 26.2, 26.3"},
        {27, "Arial, Bold"},
        {30, "301, 30.2, 30.3"},
        {31, "F31"},
        {34, "341, 34.2, 34.3"},
        {35, "F35"},
        {38, "381, 38.2, 38.3, 38.4"},
        {39, "F39"},
        {42, "421, 42.2, 42.3, 42.4"},
        {43, "F43"},
        {46, "461, 46.2, 46.3, 46.4"},
        {47, "Arial"},
        {50, "501, 50.2, 50.3, 50.4"},
        {51, "\"Times, Roman\""},
        {55, "551, 55.2, 55.3"},
        {58, "581, 58.2, 58.3"},
        {61, "611, 61.2, 61.3"},
        {64, "641, 64.2, 64.3, 64.4"},
        {67, "671, 67.2, 67.3, 67.4"},
        {70, "701, 70.2, 70.3, 70.4"},
        {73, "731, 73.2, 73.3, 73.4"},
    };
    test::TempDir dir;
    const std::string path = dir.Write("CONFIGW.POL", Layout(73, values));
    PolSettings s;
    ReadPolSettings(path, s);
    const std::vector<std::pair<float, float>> reals = {
        {s.polScreenTitle[TopTitle].widthPct, 7.2f},
        {s.polScreenTitle[TopTitle].topPct, 7.3f},
        {s.polScreenTitle[TopTitle].leftPct, 7.4f},
        {s.polScreenTitle[TopTitle].heightPct, 7.5f},
        {s.polScreenTitle[LegendTitle].leftPct, 10.4f},
        {s.polScreenTitle[YAxisTitle].leftPct, 13.4f},
        {s.polScreenTitle[XAxisTitle].topPct, 16.3f},
        {s.polScreenTitle[XAxisTitle].heightPct, 16.4f},
        {s.polScreenDivLabel.widthPct, 19.2f},
        {s.polScreenDivLabel.leftPct, 19.3f},
        {s.polScreenDivLabel.topPct, 19.4f},
        {s.polScreenDivLabel.heightPct, 19.5f},
        {s.polScreenNumbers.leftOffsetPct, 22.2f},
        {s.polScreenNumbers.topOffsetPct, 22.3f},
        {s.polPrinterTitle[TopTitle].yPct, 26.2f},
        {s.polPrinterTitle[TopTitle].fontSize, 26.3f},
        {s.polPrinterTitle[BottomTitle].yPct, 34.2f},
        {s.polPrinterTitle[YAxisTitle].xPct, 38.2f},
        {s.polPrinterTitle[XAxisTitle].fontSize, 42.4f},
        {s.polPrinterDivLabel.fontSize, 46.2f},
        {s.polPrinterDivLabel.xPct, 46.3f},
        {s.polPrinterDivLabel.yPct, 46.4f},
        {s.polPrinterNumbers.fontSize, 50.2f},
        {s.polPrinterNumbers.xOffsetPct, 50.3f},
        {s.polPrinterNumbers.yOffsetPct, 50.4f},
        {s.polPlotterTitle[TopTitle].yPct, 55.2f},
        {s.polPlotterTitle[BottomTitle].charWidth, 61.3f},
        {s.polPlotterTitle[YAxisTitle].xPct, 64.2f},
        {s.polPlotterTitle[XAxisTitle].charWidth, 67.4f},
        {s.polPlotterDivLabel.xPct, 70.2f},
        {s.polPlotterDivLabel.yPct, 70.3f},
        {s.polPlotterDivLabel.charWidth, 70.4f},
        {s.polPlotterNumbers.xOffsetPct, 73.2f},
        {s.polPlotterNumbers.charWidth, 73.3f},
        {s.polPlotterNumbers.yOffsetPct, 73.4f},
    };
    for (std::size_t i = 0; i < reals.size(); ++i)
        EXPECT_EQ(reals[i].first, reals[i].second) << "real number " << i;
    const std::vector<std::pair<int, int>> integers = {
        {s.polarRadialDivs, 31},
        {s.polarAngularDivs, 32},
        {s.polScreenTitle[TopTitle].show, 71},
        {s.polScreenTitle[LegendTitle].show, 101},
        {s.polScreenTitle[YAxisTitle].show, 131},
        {s.polScreenTitle[XAxisTitle].show, 161},
        {s.polScreenDivLabel.show, 191},
        {s.polScreenNumbers.show, 221},
        {s.polPrinterTitle[TopTitle].show, 261},
        {s.polPrinterTitle[LegendTitle].show, 301},
        {s.polPrinterTitle[BottomTitle].show, 341},
        {s.polPrinterTitle[YAxisTitle].show, 381},
        {s.polPrinterTitle[XAxisTitle].show, 421},
        {s.polPrinterDivLabel.show, 461},
        {s.polPrinterNumbers.show, 501},
        {s.polPlotterTitle[TopTitle].show, 551},
        {s.polPlotterTitle[LegendTitle].show, 581},
        {s.polPlotterTitle[BottomTitle].show, 611},
        {s.polPlotterTitle[YAxisTitle].show, 641},
        {s.polPlotterTitle[XAxisTitle].show, 671},
        {s.polPlotterDivLabel.show, 701},
        {s.polPlotterNumbers.show, 731},
    };
    for (std::size_t i = 0; i < integers.size(); ++i)
        EXPECT_EQ(integers[i].first, integers[i].second) << "integer " << i;
    EXPECT_EQ(s.polPrinterTitle[TopTitle].fontName, "Arial, Bold"); // whole line
    EXPECT_EQ(s.polPrinterTitle[XAxisTitle].fontName, "F43");
    EXPECT_EQ(s.polPrinterDivLabel.fontName, "Arial");
    EXPECT_EQ(s.polPrinterNumbers.fontName, "Times, Roman"); // a text item, quoted
}

} // namespace
} // namespace curvista
