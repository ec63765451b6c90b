/*
 * Checks the reading of plot files in its two steps. ScanPlotFile goes through a file once and
 * builds a PlotDirectory of where figures start and how large they are; LoadFigure and
 * ReadFigureTexts then use that directory to go to one figure and read its points, as floats or as
 * texts for a sink. The directory belongs to the file as it was scanned, so a changed file must be
 * scanned again before a load. Broken files end in a DataFileError, while too small a defaults
 * table gives a warning and a result of false.
 */
#include "data/PlotFile.h"

#include "data/NumberParse.h"
#include "data/PointLineParts.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>

namespace curvista {
namespace {

using test::Fixture;

// Copies a table that is indexed from 1 into a vector, so that a whole column can be compared at
// once.
std::vector<int> Column(const OneBased<int>& table) {
    std::vector<int> out;
    for (int i = 1; i <= table.size(); ++i)
        out.push_back(table[i]);
    return out;
}

// Gives the text of the scan's error, or an empty string when the scan succeeds.
std::string ScanMessage(const std::string& path) {
    PlotDirectory d;
    try {
        ScanPlotFile(path, d);
    } catch (const DataFileError& e) {
        return e.what();
    }
    return "";
}

// A defaults table with room for n lines per figure.
GraphicsDefaults DefaultsWithLines(int n) {
    GraphicsDefaults g;
    g.grfMaxLines = n;
    return g;
}

TEST(ScanPlotFileTest, BuildsTheDirectory) {
    PlotDirectory d;
    ScanPlotFile(Fixture("dummy_and_polar_markers.plt"), d);
    // An assertion rather than an expectation, since the checks below index by figure number up to
    // 4.
    ASSERT_EQ(d.figCount, 4);
    // Leading blanks and case do not hide a dummy; the words run together do.
    EXPECT_EQ(Column(d.figIsDummy), (std::vector<int>{1, 0, 0, 0}));
    // Only "POLAR" in capitals at the very start of line 4 marks a polar figure.
    EXPECT_EQ(Column(d.figIsPolar), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(d.anyPolar, 1);
    // Holds the numbers of the figures that are not dummies, in file order. The numbers still
    // count the dummy, so the first entry is 2.
    EXPECT_EQ(Column(d.plotFigure), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(d.figCaption[4], "polar");
    // Six head lines, one count line and two points.
    EXPECT_EQ(d.figFileLines[4], 6 + 1 + 2);
}

TEST(ScanPlotFileTest, RaggedLinesGiveTheLargestPointCount) {
    // The three files must give the same directory, so neither the line ends nor a missing last
    // newline may change a count.
    for (const char* name : {"ragged_lines.plt", "lf_endings.plt", "no_final_newline.plt"}) {
        SCOPED_TRACE(name);
        PlotDirectory d;
        ScanPlotFile(Fixture(name), d);
        ASSERT_EQ(d.figCount, 1);
        EXPECT_EQ(d.figMaxPoints[1], 12);
        // Six head lines, a count line for each of the three lines, and their 5, 12 and 3 points:
        // 29 file lines. The largest of the three counts is the 12 above.
        EXPECT_EQ(d.figFileLines[1], 6 + 3 + 5 + 12 + 3);
        EXPECT_EQ(d.maxLineCount, 3);
        EXPECT_EQ(d.figLineCount[1], 3);
        EXPECT_EQ(d.figCaption[1], "R caption");
        EXPECT_EQ(d.anyPolar, 0);
    }
}

TEST(ScanPlotFileTest, QuietlyDropsLaterFiguresCutInTheirHead) {
    struct Case {
        const char* file;
        int figures;
    };
    // A head that cannot be read ends the scan without an error as long as an earlier figure was
    // complete, and an empty file has no figures at all.
    for (const Case c :
         {Case{"empty.plt", 0}, Case{"three_figures_blank_tail.plt", 3},
          Case{"second_figure_cut.plt", 1}, Case{"second_figure_bad_count.plt", 1}}) {
        SCOPED_TRACE(c.file);
        PlotDirectory d;
        ScanPlotFile(Fixture(c.file), d);
        EXPECT_EQ(d.figCount, c.figures);
        // The tables must end with the last complete figure: a dropped one leaves no entry behind.
        EXPECT_EQ(d.plotFigure.size(), c.figures);
        EXPECT_EQ(d.figLineCount.size(), c.figures);
    }
}

TEST(ScanPlotFileTest, ReportsFailuresWithTheirMessages) {
    // The end-of-file message lists what to check, and its list is not the one used for the
    // defaults file.
    const std::string eof = ").  Check these: NO BLANK lines at bottom of file, number of lines, "
                            "number of points, titles, etc.";
    struct Case {
        std::string file;
        std::string message;
    };
    const std::string missing = Fixture("no_such_file.plt");
    // The same kind of cut that is dropped in a later figure is an error in the first. A count of
    // points that is missing or negative is reported with the line it stands on, 7, the first
    // after the six head lines.
    for (const Case& c : {
             Case{missing, "Plot file not found: " + missing + "."},
             Case{Fixture("first_figure_cut.plt"),
                  "Input past end of file (" + Fixture("first_figure_cut.plt") + eof},
             Case{Fixture("last_figure_short.plt"),
                  "Input past end of file (" + Fixture("last_figure_short.plt") + eof},
             Case{Fixture("huge_count.plt"),
                  "Input past end of file (" + Fixture("huge_count.plt") + eof},
             Case{Fixture("count_without_text.plt"), "Run-time error 13: Type mismatch (" +
                                                         Fixture("count_without_text.plt") +
                                                         ", line 7): \"POINTS\" read as a number."},
             Case{Fixture("negative_count.plt"),
                  "Run-time error 9: Subscript out of range (" + Fixture("negative_count.plt") +
                      ", line 7): the number of points -3 is negative."},
         }) {
        EXPECT_EQ(ScanMessage(c.file), c.message);
    }
}

TEST(LoadFigureTest, SkipsEarlierFiguresDummiesIncluded) {
    const std::string path = Fixture("dummy_between.plt");
    PlotDirectory d;
    ScanPlotFile(path, d);
    // Figure 2 is the dummy.
    ASSERT_EQ(Column(d.plotFigure), (std::vector<int>{1, 3}));
    LoadedFigure fig;
    test::RecordingMessages messages;
    // LoadFigure takes the figure's number in the file, 3, not its place in plotFigure, which is
    // 2.
    EXPECT_TRUE(LoadFigure(path, 3, d, DefaultsWithLines(2), fig, messages));
    EXPECT_EQ(fig.figTopTitle, "C top");
    EXPECT_EQ(fig.figBottomTitle, "  C caption"); // titles exactly as read
    ASSERT_EQ(fig.lineCount, 2);
    EXPECT_EQ(Column(fig.linePoints), (std::vector<int>{3, 1}));
    EXPECT_EQ(fig.ptX(1, 1), 101.0f);
    EXPECT_EQ(fig.ptY(3, 1), 206.0f);
    EXPECT_EQ(fig.ptX(1, 2), 201.0f);
    EXPECT_TRUE(messages.warnings.empty());
}

TEST(LoadFigureTest, PointsPastALinesCountReadZero) {
    const std::string path = Fixture("ragged_lines.plt");
    PlotDirectory d;
    ScanPlotFile(path, d);
    LoadedFigure fig;
    test::RecordingMessages messages;
    ASSERT_TRUE(LoadFigure(path, 1, d, DefaultsWithLines(3), fig, messages));
    EXPECT_EQ(Column(fig.linePoints), (std::vector<int>{5, 12, 3}));
    EXPECT_EQ(fig.ptX(5, 1), 5.0f);
    EXPECT_EQ(fig.ptX(6, 1), 0.0f);
    EXPECT_EQ(fig.ptY(12, 1), 0.0f);
    EXPECT_EQ(fig.ptY(12, 2), 44.0f);
    EXPECT_EQ(fig.ptX(4, 3), 0.0f);
    EXPECT_EQ(fig.ptX(1, 4), 0.0f);
    // The view of a whole line covers only its own points, without the zeros that ptY gives beyond
    // them.
    EXPECT_EQ(fig.LineY(3).size(), 3u);
    EXPECT_EQ(fig.LineY(3)[2], 66.0f);
}

TEST(LoadFigureTest, TooManyLinesForTheLineTableIsRefused) {
    const std::string path = Fixture("ragged_lines.plt");
    PlotDirectory d;
    ScanPlotFile(path, d);
    LoadedFigure fig;
    test::RecordingMessages messages;
    // The figure has three lines and the defaults have room for two. This is no exception: the
    // caller gets false and one warning that names the figure.
    EXPECT_FALSE(LoadFigure(path, 1, d, DefaultsWithLines(2), fig, messages));
    EXPECT_EQ(messages.warnings,
              (std::vector<std::string>{"Graphics Default Parameters file has insufficient number "
                                        "of lines defined for plotting figure number=1"}));
}

TEST(LoadFigureTest, BadPointEndsWithTheRunTimeMessage) {
    const std::string path = Fixture("point_not_a_number.plt");
    PlotDirectory d;
    ScanPlotFile(path, d); // the scan does not parse point lines
    LoadedFigure fig;
    test::RecordingMessages messages;
    try {
        LoadFigure(path, 1, d, DefaultsWithLines(1), fig, messages);
        // FAIL throws nothing here, so the handler below sees only the reader's own errors.
        FAIL() << "a point that is no number must end the load";
    } catch (const DataFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Run-time error 13: Type mismatch (" + path +
                                             ", line 9): \"abc\" read as a number.");
    }
}

TEST(LoadFigureTest, FileGoneSinceTheScanIsARunTimeError) {
    test::TempDir dir;
    // A complete head with no lines of points is enough for the scan to succeed, so the error
    // below can only come from the load.
    const std::string path = dir.Write("gone.plt", {"t", "", "", "", "", "LINES, 0"});
    PlotDirectory d;
    ScanPlotFile(path, d);
    std::filesystem::remove(path);
    LoadedFigure fig;
    test::RecordingMessages messages;
    // Only the type is checked, not the wording.
    EXPECT_THROW(LoadFigure(path, 1, d, DefaultsWithLines(1), fig, messages), DataFileError);
}

// Figures of one line with points (p, 2p): "Figure f", then the head, then the points, LF ended
// when lf. Returns the bytes.
std::string ManyFigures(int figures, int points, bool lf) {
    const std::string end = lf ? "\n" : "\r\n";
    std::string bytes;
    for (int f = 1; f <= figures; ++f) {
        // These are the seven lines before the points: title, an empty line, the two axis titles,
        // the caption, the number of lines and the count line. The test below counts on exactly
        // this number.
        bytes += "Figure " + std::to_string(f) + end + end + "Y" + end + "X" + end + "Caption " +
                 std::to_string(f) + end + "LINES, 1" + end + "LINE 1, " + std::to_string(points) +
                 end;
        for (int p = 1; p <= points; ++p)
            bytes += std::to_string(p) + ", " + std::to_string(2 * p) + end;
    }
    return bytes;
}

TEST(LoadFigureTest, EveryFigureOfALargeFileIsLoadedFromItsOwnLine) {
    // Far more than one read of the file, and figures that start anywhere within a page.
    constexpr int kFigures = 3000, kPoints = 20, kLinesEach = 6 + 1 + kPoints;
    for (const bool lf : {false, true}) {
        SCOPED_TRACE(lf ? "LF" : "CR LF");
        test::TempDir dir;
        std::string bytes = ManyFigures(kFigures, kPoints, lf);
        // Guards the test itself: in a file that fits in one or two reads, finding a figure's own
        // start would hardly be tested.
        ASSERT_GT(bytes.size(), 2 * TextReader::kChunkBytes);
        // The last point of figure 2999 is no number.
        const std::string last = lf ? "20, 40\n" : "20, 40\r\n";
        // Figures share the same points, so "20, 40" occurs 3000 times. Searching backwards from
        // just before "Figure 3000" finds the one in figure 2999.
        const std::size_t bad = bytes.rfind(last, bytes.rfind("Figure 3000") - 1);
        bytes.replace(bad, last.size(), lf ? "20, x\n" : "20, x\r\n");
        const std::string path = dir.WriteRaw("many.plt", bytes);
        PlotDirectory d;
        ScanPlotFile(path, d);
        ASSERT_EQ(d.figCount, kFigures);
        // The first two, one in the middle, and the two on either side of the figure with the bad
        // point, which must not affect them.
        for (const int f : {1, 2, 1234, 2998, 3000}) {
            SCOPED_TRACE(f);
            LoadedFigure fig;
            test::RecordingMessages messages;
            ASSERT_TRUE(LoadFigure(path, f, d, DefaultsWithLines(1), fig, messages));
            EXPECT_EQ(fig.figTopTitle, "Figure " + std::to_string(f));
            EXPECT_EQ(fig.figBottomTitle, "Caption " + std::to_string(f));
            ASSERT_EQ(Column(fig.linePoints), (std::vector<int>{kPoints}));
            EXPECT_EQ(fig.ptX(1, 1), 1.0f);
            EXPECT_EQ(fig.ptY(kPoints, 1), 2.0f * kPoints);
        }
        LoadedFigure fig;
        test::RecordingMessages messages;
        try {
            LoadFigure(path, 2999, d, DefaultsWithLines(1), fig, messages);
            FAIL() << "a point that is no number must end the load";
        } catch (const DataFileError& e) {
            // A figure has 6 + 1 + 20 = 27 lines and the bad point is the last of figure 2999, so
            // the line is 2999 * 27 = 80973. The load starts far into the file but still reports
            // line numbers from its beginning.
            EXPECT_EQ(std::string(e.what()), "Run-time error 13: Type mismatch (" + path +
                                                 ", line " + std::to_string(2999 * kLinesEach) +
                                                 "): \"x\" read as a number.");
        }
    }
}

// A line of more points than the file's reads bring in at once is skipped with the reads shared
// out on threads: the figure after it starts on the line it would one line at a time, a count
// line's left-over item counts as its first skipped line, and a line cut short still ends in the
// message of the file's end.
TEST(ScanPlotFileTest, LongLinesAreSkippedToTheirLastLine) {
    // Well above the number of points from which a line is read in parts, and not a whole multiple
    // of it, so the parts cannot all come out even.
    constexpr int kLong = static_cast<int>(PointLineParts::kFromPoints) * 5 + 333;
    const struct {
        const char* name;
        std::string end, count;
        // May be smaller than the count announced: by one where the left-over item stands in for a
        // line, by three where the file is cut short.
        int given;         // point lines in the file
        bool finalNewline; // after the last figure
        bool whole;        // figure 2 follows, and the figures load
    } cases[] = {
        {"LF", "\n", "LINE 1, " + std::to_string(kLong), kLong, true, true},
        {"CR LF", "\r\n", "LINE 1, " + std::to_string(kLong), kLong, false, true},
        // The scan then finds figure 2's head a line early, where its reads start.
        {"an item left on the count line", "\n", "LINE 1, " + std::to_string(kLong) + ", x",
         kLong - 1, true, false},
        {"cut short", "\n", "LINE 1, " + std::to_string(kLong), kLong - 3, true, false},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "Top 1" + c.end + c.end + "Y" + c.end + "X" + c.end + "Caption 1" +
                            c.end + "LINES, 1" + c.end + c.count + c.end;
        // The x values repeat from 0.5 to 999.5 while y is the index of the point, so a point from
        // the wrong place is likely to show.
        for (int p = 0; p < c.given; ++p)
            bytes += std::to_string(p % 1000) + ".5, " + std::to_string(p) + c.end;
        // Figure 2 follows unless the points are cut short; there the file must end inside figure
        // 1.
        if (c.given >= kLong - 1)
            bytes += "Top 2" + c.end + c.end + "Y" + c.end + "X" + c.end + "Caption 2" + c.end +
                     "LINES, 1" + c.end + "LINE 1, 2" + c.end + "1, 2" + c.end + "3, 4" +
                     (c.finalNewline ? c.end : "");
        const std::string path = dir.WriteRaw("long.plt", bytes);
        if (c.given < kLong - 1) {
            // The message must be the same as for a short line that runs out of points.
            EXPECT_EQ(ScanMessage(path), "Input past end of file (" + path +
                                             ").  Check these: NO BLANK lines at bottom of file, "
                                             "number of lines, number of points, titles, etc.");
            continue;
        }
        PlotDirectory d;
        ScanPlotFile(path, d);
        ASSERT_EQ(d.figCount, 2);
        // Six head lines, the count line and the points, as counted from the head. The left-over
        // item changes nothing here, although one point line fewer was written.
        EXPECT_EQ(d.figFileLines[1], 7 + kLong);
        // Counted from 1: the line after the 7 + kLong lines of figure 1.
        EXPECT_EQ(d.figFirstLine[2], 8 + kLong);
        EXPECT_EQ(d.figCaption[2], "Caption 2");
        EXPECT_EQ(d.figMaxPoints[1], kLong);
        // With an item left over, the file has one point line less than its count says, so only
        // the directory is compared.
        if (!c.whole) continue;
        LoadedFigure fig;
        test::RecordingMessages messages;
        ASSERT_TRUE(LoadFigure(path, 2, d, DefaultsWithLines(1), fig, messages));
        EXPECT_EQ(fig.figTopTitle, "Top 2");
        EXPECT_EQ(fig.ptY(2, 1), 4.0f);
        // Loads the long figure into the LoadedFigure that held figure 2, so the earlier contents
        // have to be replaced.
        ASSERT_TRUE(LoadFigure(path, 1, d, DefaultsWithLines(1), fig, messages));
        ASSERT_EQ(Column(fig.linePoints), (std::vector<int>{kLong}));
        // The last point has index kLong - 1, whose text begins with that index modulo 1000,
        // followed by .5.
        EXPECT_EQ(fig.ptX(kLong, 1), static_cast<float>((kLong - 1) % 1000) + 0.5f);
    }
}

TEST(LoadFigureTest, AFigureAfterAPartlyReadLineStartsWhereItsLinesAreCounted) {
    // The count line "LINE 1, 0, x" leaves " x" to the scan, which reads figure 2's head one
    // line early; the load starts figure 2 after the 7 lines figure 1 is counted to occupy.
    test::TempDir dir;
    const std::string path = dir.Write(
        "shifted.plt", {"Top 1", "", "Y", "X", "Caption 1", "LINES, 1", "LINE 1, 0, x", "Top 2", "",
                        "Y", "X", "Z, 1", "LINES, 1", "LINE 1, 2", "0, 0", "1, 1"});
    PlotDirectory d;
    ScanPlotFile(path, d);
    ASSERT_EQ(d.figCount, 2);
    LoadedFigure fig;
    test::RecordingMessages messages;
    ASSERT_TRUE(LoadFigure(path, 2, d, DefaultsWithLines(1), fig, messages));
    EXPECT_EQ(fig.figTopTitle, "Top 2");
    // The scan saw "X" as the caption; the load reads the real one.
    EXPECT_EQ(fig.figBottomTitle, "Z, 1");
    // Two points from the figure's own count line, not the one that the scan counted.
    ASSERT_EQ(Column(fig.linePoints), (std::vector<int>{2}));
    EXPECT_EQ(fig.ptX(2, 1), 1.0f);
}

TEST(LoadFigureTest, AFileChangedSinceTheScanIsNotMisread) {
    namespace fs = std::filesystem;
    const std::vector<std::string> lines = {"Top",      "",          "Y",    "X",   "Caption",
                                            "LINES, 1", "LINE 1, 2", "1, 2", "3, 4"};
    // Differs from the list above only in its digits, so the file has the same length.
    const std::vector<std::string> sameSize = {"Top",      "",          "Y",    "X",   "Caption",
                                               "LINES, 1", "LINE 1, 2", "5, 6", "7, 8"};
    struct Case {
        const char* name;
        // Receives the directory and the path of the scanned file and changes that file in place.
        std::function<void(const test::TempDir&, const std::string&)> change;
        float firstX; // once scanned again
    };
    // The cases change the size, the time of last writing, and the file itself while size and time
    // stay equal. A check that leaves out one of the three would let a case through.
    const Case cases[] = {
        {"a point added at the end",
         [&](const test::TempDir& dir, const std::string&) {
             auto longer = lines;
             // The extra item makes the file longer but leaves the first point alone, so its x is
             // still 1 after the new scan.
             longer.back() = "3, 4, 5";
             dir.Write("data.plt", longer);
         },
         1.0f},
        {"the same size written again, at another time",
         [&](const test::TempDir& dir, const std::string& path) {
             const auto time = fs::last_write_time(path);
             dir.Write("data.plt", sameSize);
             // The time is set explicitly because a quick rewrite could otherwise leave it the
             // same where file times are coarse.
             fs::last_write_time(path, time + std::chrono::seconds(1));
         },
         5.0f},
        {"another file of the same size and time put in its place",
         [&](const test::TempDir& dir, const std::string& path) {
             const auto time = fs::last_write_time(path);
             const std::string other = dir.Write("other.plt", sameSize);
             // Must happen before the rename, so that the file has the old time when it takes the
             // old name.
             fs::last_write_time(other, time);
             fs::rename(other, path);
         },
         5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.Write("data.plt", lines);
        PlotDirectory d;
        ScanPlotFile(path, d);
        LoadedFigure fig;
        test::RecordingMessages messages;
        // Shows that the directory is good before the change, so the refusal afterwards can only
        // be due to the change.
        ASSERT_TRUE(LoadFigure(path, 1, d, DefaultsWithLines(1), fig, messages));
        c.change(dir, path);
        try {
            LoadFigure(path, 1, d, DefaultsWithLines(1), fig, messages);
            FAIL() << "a changed file must not be read by the old directory";
        } catch (const DataFileError& e) {
            EXPECT_EQ(std::string(e.what()), "Plot file changed since it was read: " + path +
                                                 ".  Read it again to draw its figures.");
        }
        EXPECT_EQ(fig.ptX(1, 1), 1.0f); // the figure loaded before stays as it was
        // Scans into the same directory object, which must take on the new state of the file
        // completely.
        ScanPlotFile(path, d);
        ASSERT_TRUE(LoadFigure(path, 1, d, DefaultsWithLines(1), fig, messages));
        EXPECT_EQ(fig.ptX(1, 1), c.firstX);
    }
}

// The values as texts, as the table writers take them: a run at a time, or for a long line in
// pieces made on other threads.
class RecordedTexts : public FigureTextSink {
public:
    explicit RecordedTexts(bool pieces = false) : pieces_(pieces) {}
    void Head(const LoadedFigure& head) override { lines = head.lineCount; }
    void Line(int, int points) override { counts.push_back(points); }
    // Stores x and y in turn as copies, so point i of the figure, from 0, has its texts at 2 * i
    // and 2 * i + 1.
    void Points(std::span<const PointText> points) override {
        for (const PointText& point : points) {
            values.emplace_back(point.x);
            values.emplace_back(point.y);
        }
    }
    bool TakesPieces() const override { return pieces_; }
    // Writes only to the bytes it is given and is const, as pieces may be made on several threads
    // at once. Each text ends in a newline, which cannot occur within an item because items end
    // with their line.
    void MakePiece(std::span<const PointText> points, std::string& bytes) const override {
        for (const PointText& point : points)
            bytes += std::string(point.x) + '\n' + std::string(point.y) + '\n';
    }
    // Splits a piece back into its texts and appends them to the same list that Points fills,
    // which makes both ways comparable. Pieces must arrive in the order of the file for that.
    void PutPiece(std::string& bytes, std::size_t points) override {
        const std::size_t before = values.size();
        for (std::size_t at = 0; at < bytes.size();) {
            // Each text was written with a newline, so the search succeeds. Two newlines in a row
            // give an empty text, which keeps empty items in their place.
            const std::size_t end = bytes.find('\n', at);
            values.emplace_back(bytes.substr(at, end - at));
            at = end + 1;
        }
        // The announced number of points must match what the piece holds: two texts a point.
        EXPECT_EQ(values.size() - before, 2 * points);
    }
    int lines = 0;
    std::vector<int> counts;
    std::vector<std::string> values;

private:
    // Chooses between Points and the pair MakePiece and PutPiece, so one class can test both ways.
    bool pieces_;
};

// Whatever the point lines look like, the texts read are the items the load reads, each of
// them the single-precision value loaded, and a value the load refuses is refused with the same
// message (an empty item is an empty text, which the load reads as 0). Runs of whole point lines
// and single items are read by different paths: each case has both, before and after the odd line,
// and a line longer than the reader's first read; and once more after a run of points long
// enough to be read in parts on several threads, with texts taken by runs and in pieces.
TEST(ReadFigureTextsTest, EveryValueIsTheItemTheLoadReads) {
    // Items are read in pairs regardless of line breaks. In the case of a value on its own line,
    // "1," gives 1 and an empty item, then "2" pairs with the 3 of the next line and 4 with 5; the
    // 6 starts the point after. A skip takes one file line a point, so a case needs at least as
    // many lines as points, and the empty line after "5, 6" makes up the third.
    const struct {
        std::string name;
        std::vector<std::string> points; // the point lines of a line of points
        std::vector<std::string> texts;  // the values read; empty: a refused value
        std::string error = "";
    } cases[] = {
        {"plain",
         {"1, 2", "-3.5,4e2", ".5 6.", "7\t,\t8  "},
         {"1", "2", "-3.5", "4e2", ".5", "6.", "7", "8"}},
        {"exponents",
         {"1.5D+03, -2d-4", "+1E38, 3.4028234e38"},
         {"1.5D+03", "-2d-4", "+1E38", "3.4028234e38"}},
        {"many digits",
         {"1.234567890123456789, -0.0", "123456789012345678901234567890123456789, 0"},
         {"1.234567890123456789", "-0.0", "123456789012345678901234567890123456789", "0"}},
        {"two points on one line", {"1, 2, 3, 4", "5, 6", ""}, {"1", "2", "3", "4", "5", "6"}},
        {"a value on a line of its own", {"1,", "2", "3, 4", "5 6"}, {"1", "", "2", "3", "4", "5"}},
        {"empty items", {"1,", ",2", "3, 4"}, {"1", "", "", "2"}},
        {"too large",
         {"1, 2", "4e38, 1"},
         {},
         "Run-time error 6: Overflow (F, line 9): \"4e38\" read as a number."},
        {"no number",
         {"1, 2", "1, 2x"},
         {},
         "Run-time error 13: Type mismatch (F, line 9): \"2x\" read as a number."},
    };
    constexpr int kFiller = 5000;
    // Passes the number from which points are read in parts, so the odd lines come after a run
    // that was divided among threads.
    constexpr int kLongRun = static_cast<int>(PointLineParts::kFromPoints) + 70000;
    test::TempDir dir;
    // With 0 the case's points come first in their line; with the long run they come after it.
    for (const int before : {0, kLongRun})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (before > 0 ? ", after a long run" : ""));
            // The case's points after those before, counted by the line's two-item reads, then
            // the filler.
            const std::size_t points =
                before + (c.texts.empty() ? 2 : c.texts.size() / 2) + kFiller;
            std::vector<std::string> file = {
                "Top", "", "Y", "X", "Caption", "LINES, 1", "LINE 1, " + std::to_string(points)};
            for (int p = 0; p < before; ++p)
                file.push_back(std::to_string(p % 977) + ".25 " + std::to_string(-p));
            file.insert(file.end(), c.points.begin(), c.points.end());
            for (int p = 0; p < kFiller; ++p)
                file.push_back(std::to_string(p) + ", " + std::to_string(p * 7));
            const std::string path = dir.Write("F", file);
            PlotDirectory d;
            ScanPlotFile(path, d);
            LoadedFigure loaded;
            RecordedTexts texts, pieces(true);
            test::RecordingMessages messages;
            std::string loadError, textError, pieceError;
            try {
                LoadFigure(path, 1, d, DefaultsWithLines(1), loaded, messages);
            } catch (const DataFileError& e) {
                loadError = e.what();
            }
            // Runs the same read into both sinks. Each error is kept in its own string, so a
            // failure in one does not stop the other.
            for (auto [sink, error] : {std::pair{&texts, &textError}, {&pieces, &pieceError}}) {
                try {
                    ReadFigureTexts(path, 1, d, DefaultsWithLines(1), *sink, messages);
                } catch (const DataFileError& e) {
                    *error = e.what();
                }
            }
            if (c.texts.empty()) {
                std::string expected =
                    std::regex_replace(c.error, std::regex("\\(F,"), "(" + path + ",");
                expected = std::regex_replace(expected, std::regex("line 9"),
                                              "line " + std::to_string(9 + before));
                EXPECT_EQ(loadError, expected);
                EXPECT_EQ(textError, expected);
                EXPECT_EQ(pieceError, expected);
                // A refused case has no values to compare.
                continue;
            }
            ASSERT_EQ(loadError, "");
            ASSERT_EQ(textError, "");
            ASSERT_EQ(pieceError, "");
            // Must hold before the loop below indexes the texts by point.
            ASSERT_EQ(texts.values.size(), 2 * loaded.x.size());
            EXPECT_EQ(pieces.values, texts.values);
            // The points before the case fill the first 2 * before texts.
            const auto first = texts.values.begin() + 2 * before;
            EXPECT_EQ(std::vector<std::string>(first,
                                               first + static_cast<std::ptrdiff_t>(c.texts.size())),
                      c.texts);
            for (std::size_t i = 0; i < loaded.x.size(); ++i) {
                // Start at 1, so an empty text has to be stored as 0 by the parser to match the
                // load.
                float x = 1, y = 1;
                ASSERT_EQ(ParseSingle(texts.values[2 * i], x), NumberStatus::Ok);
                ASSERT_EQ(ParseSingle(texts.values[2 * i + 1], y), NumberStatus::Ok);
                // Compares bits because -0.0 and 0 are equal as floats: the sign of "-0.0" must
                // survive both ways of reading.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(x),
                          std::bit_cast<std::uint32_t>(loaded.x[i]))
                    << i;
                EXPECT_EQ(std::bit_cast<std::uint32_t>(y),
                          std::bit_cast<std::uint32_t>(loaded.y[i]))
                    << i;
            }
        }
}

} // namespace
} // namespace curvista
