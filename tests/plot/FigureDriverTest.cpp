// The figure laid out for paper and for the page window, and drawn on a recording printer and
// a recording page window.

#include "plot/DrawLayout.h"
#include "plot/LayOutFigure.h"
#include "plot/PaperBackend.h"
#include "plot/PaperProfile.h"
#include "plot/ScreenBackend.h"
#include "plot/ScreenProfile.h"

#include "RecordingCanvas.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace curvista {
namespace {

using test::RecordingCanvas;
using test::RecordingPage;

// One x-y figure on a fixed window 0..100 by 0..100, so data units are percent.
struct Scene {
    // A Scene holds figure 1's settings, curve data and texts, the two recording surfaces they are
    // drawn on, and the layout of the latest draw. Tests change these members between construction
    // and the draw call.
    PltSettings plt;
    PolSettings pol;
    GraphicsDefaults defaults;
    LoadedFigure figure;
    FigureTexts texts;
    FigureLayout last; // the layout drawn last
    test::RecordingMessages messages;
    RecordingCanvas printer;
    RecordingPage page;

    Scene() {
        ReadPltSettings(test::Demo("CONFIGW.PLT"), plt);
        ReadPolSettings(test::Demo("CONFIGW.POL"), pol);
        // figures counts from 1, as figure numbers do, so one element is reached as figures[1];
        // the lines inside a figure count from 0.
        defaults.figures.resize(1);
        GrfFigure& g = defaults.figures[1];
        g.grfXMax = g.grfYMax = 100;
        g.grfXMajor = g.grfYMajor = 2;
        // The offsets start with 0 and gain one entry per line, so line k (from 0) owns the points
        // from lineOffsets[k] up to lineOffsets[k + 1].
        figure.lineOffsets.push_back(0);
    }

    // Appends one curve to the three places that describe it: its style in the defaults, its key
    // text, and its points in the loaded figure. The lists run in parallel, so a line added to
    // just one of them would shift the texts or points of the lines after it.
    void Add(int symbol, const std::string& label,
             const std::vector<std::pair<float, float>>& points) {
        GrfFigure& g = defaults.figures[1];
        // Colour 0, which the screen records as #000000, and line type 1, dashed. The label is
        // also stored here, apart from the key text, which lets a test change one and see which is
        // drawn.
        g.lines.push_back(GrfLine{0, 1, symbol, label});
        texts.keys.push_back(label);
        g.grfLineCount = defaults.grfMaxLines = static_cast<int>(g.lines.size());
        ++figure.lineCount;
        figure.linePoints.push_back(static_cast<int>(points.size()));
        for (const auto& [x, y] : points) {
            figure.x.push_back(x);
            figure.y.push_back(y);
        }
        // The end of this line's points, which is also the start of the next line's: after lines
        // of 2 and 3 points the offsets are 0, 2, 5.
        figure.lineOffsets.push_back(static_cast<std::int64_t>(figure.x.size()));
    }

    FigureInputs Inputs() const { return {plt, pol, 1, figure, defaults, texts}; }
    // On Letter paper, in a print-all page's cell when given.
    const FigureLayout& OnPaper(std::optional<LayoutPct> cell = std::nullopt) {
        // 12240 by 15840 twips is 8.5 by 11 inches at 1440 to the inch. The layout is stored in
        // last, so a reference returned by an earlier draw shows the new layout from here on.
        last = LayOutFigure(Inputs(), PaperProfile(printer, 12240, 15840, cell), messages);
        // The false turns colour off, so a line recorded on paper ends with its coordinates, where
        // one on the screen also has its colour.
        PaperBackend backend(printer, 12240, 15840, false);
        DrawLayout(last, backend);
        return last;
    }
    const FigureLayout& OnScreen() {
        // The screen replaces the same last layout; a test that compares two draws has to copy the
        // first result.
        last = LayOutFigure(Inputs(), ScreenProfile(page), messages);
        ScreenBackend backend(page);
        DrawLayout(last, backend);
        return last;
    }

    // A point in percent of the printer's plot area, as the recording writes it.
    std::string OnPlot(float x, float y) const {
        // Reads the plot area of the latest draw, so it belongs after OnPaper with no OnScreen
        // between. Top is the upper edge and y grows upward, which puts y = 0 at Top - Height.
        // Nothing is clamped: x = 150 gives a place half a plot width beyond the right edge.
        const DeviceRect& p = last.plot;
        return test::Num(p.Left + x / 100.0 * p.Width) + " " +
               test::Num(p.Top - p.Height + y / 100.0 * p.Height);
    }
};

// The whole recorded call must match, number formatting included, which is why the expected
// strings are built with test::Num.
bool Contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(FigureDriverTest, PrinterClipsSegmentsAndKeepsTheInsideEndsSymbol) {
    Scene s;
    s.Add(2, "line", {{50, 50}, {150, 50}});
    s.OnPaper();
    const auto lines = s.printer.Only("line");
    // The segment from x = 50 to x = 150 is cut where it meets the window's edge at x = 100; y
    // stays at 50 because the line is level.
    EXPECT_TRUE(Contains(lines, "line " + s.OnPlot(50, 50) + " " + s.OnPlot(100, 50)));
    EXPECT_FALSE(Contains(lines, "line " + s.OnPlot(50, 50) + " " + s.OnPlot(150, 50)));
    const auto circles = s.printer.Only("circle");
    // The symbol size is a percentage of the plot's width, so the radius comes from the layout
    // just drawn.
    const std::string radius = test::Num(s.plt.symbolSize / 100.0 * s.last.plot.Width);
    EXPECT_TRUE(Contains(circles, "circle " + s.OnPlot(50, 50) + " " + radius));
    // The far end was moved to the edge: no symbol there.
    EXPECT_FALSE(Contains(circles, "circle " + s.OnPlot(100, 50) + " " + radius));

    // The screen is not clipped: its picture does that.
    s.OnScreen();
    // On the plot picture coordinates are recorded in percent, so the far end stays at 150.
    EXPECT_TRUE(Contains(s.page.plotCanvas.Only("line"), "line 50 50 150 50 #000000"));
}

TEST(FigureDriverTest, SymbolSkippingCountsPointsAndAlwaysMarksTheLast) {
    struct Case {
        // A skipping of -1 leaves the choice to the program, and 1 leaves out one point between
        // two marks.
        int skipping, points;
        std::vector<int> marked; // 1-based points that get a symbol
    };
    // Lists first, first + step and so on up to last; last itself is included when a step lands on
    // it.
    auto every = [](int first, int step, int last) {
        std::vector<int> v;
        for (int p = first; p <= last; p += step)
            v.push_back(p);
        return v;
    };
    // Steps of 3 from point 1 reach 58, and the next would be 61, so point 60 is marked only
    // because it is the last.
    std::vector<int> sixty = every(1, 3, 58);
    sixty.push_back(60);
    // Points 1, 3, 5, 7 and 9 come from the step of 2; point 10 is the added last one.
    std::vector<int> odd = every(1, 2, 9);
    odd.push_back(10);
    // The 48-point case shows that automatic skipping leaves shorter lines alone: each of its
    // points is marked.
    for (const Case& c : {Case{-1, 60, sixty}, Case{-1, 48, every(1, 1, 48)}, Case{1, 10, odd}}) {
        Scene s;
        s.plt.symbolSkipping = c.skipping;
        std::vector<std::pair<float, float>> points;
        // Each point's x is its own number. With the window 0..100 recorded in percent, the x of a
        // circle is then the number of the point it marks.
        for (int p = 1; p <= c.points; ++p)
            points.emplace_back(static_cast<float>(p), 50.0f);
        s.Add(1, "line", points);
        s.OnScreen();
        std::vector<int> marked;
        // Symbol 1 is recorded as one circle a point, and the key sample goes to a canvas of its
        // own, so these are the marked points in drawing order.
        for (const std::string& call : s.page.plotCanvas.Only("circle")) {
            int x = 0;
            std::sscanf(call.c_str(), "circle %d", &x);
            marked.push_back(x);
        }
        EXPECT_EQ(marked, c.marked) << "skipping " << c.skipping << ", " << c.points << " points";
    }
}

TEST(FigureDriverTest, KeyTextsAreTheTextsOfTheirLines) {
    Scene s;
    // A single-point line has a screen key entry but no paper entry; the paper key of the next
    // line must still take that line's own text.
    s.Add(3, "single", {{10, 10}});
    s.Add(4, "second", {{20, 20}, {30, 30}});
    // This refers to s.last, so everything about the screen layout has to be checked before the
    // paper is drawn below.
    const FigureLayout& screen = s.OnScreen();
    ASSERT_TRUE(screen.screen);
    ASSERT_EQ(screen.screen->key.size(), 2u);
    EXPECT_EQ(std::tie(screen.screen->key[0].line, screen.screen->key[0].caption),
              std::make_tuple(1, std::string("single")));
    EXPECT_EQ(std::tie(screen.screen->key[1].line, screen.screen->key[1].caption),
              std::make_tuple(2, std::string("second")));
    // The page's maps are keyed by the entry's place from 0, while the line numbers in keyLines
    // count from 1.
    EXPECT_EQ(s.page.keyTexts, (std::map<int, std::string>{{0, "single"}, {1, "second"}}));
    EXPECT_EQ(s.page.keyLines, (std::map<int, int>{{0, 1}, {1, 2}}));
    // keys counts from 1, so this is the second line's text. The label in its GrfLine stays
    // "second", which shows later that the key takes its text from here.
    s.texts.keys[2] = "edited";

    const FigureLayout& paper = s.OnPaper();
    // Only the second line gets a paper entry; it sits at index 0 yet must keep line number 2 and
    // that line's text.
    ASSERT_EQ(paper.key.size(), 1u);
    EXPECT_EQ(paper.key[0].line, 2);
    EXPECT_EQ(paper.key[0].text.text, "edited");
    auto prints = s.printer.Only("print");
    // True when some print call ends with the text. The size test comes first because the
    // subtraction is unsigned and would wrap for a shorter call. The blank that starts each text
    // searched for makes it match from the beginning of the printed text.
    auto printed = [&](const std::string& text) {
        return std::any_of(prints.begin(), prints.end(), [&](const std::string& call) {
            return call.size() >= text.size() &&
                   call.compare(call.size() - text.size(), text.size(), text) == 0;
        });
    };
    EXPECT_TRUE(printed(" edited"));
    EXPECT_FALSE(printed(" single"));
    EXPECT_FALSE(printed(" second"));
}

// A one-line box lower than the page's text box height grows to it about its middle: the key
// texts beside their pictures and at least that far apart, the top title and the legend apart.
// The axis titles' boxes keep their places.
TEST(FigureDriverTest, ScreenTextBoxesGrowToTheirFontAboutTheirMiddle) {
    Scene s;
    s.Add(1, "first", {{10, 10}, {20, 20}});
    s.Add(2, "second", {{10, 10}, {20, 20}});
    // A copy, because the second OnScreen overwrites the layout the first one returned.
    const ScreenLayout before = *s.OnScreen().screen;
    constexpr double kHeight = 600;
    s.page.textBoxHeight = kHeight;
    const ScreenLayout after = *s.OnScreen().screen;
    ASSERT_EQ(after.key.size(), 2u);
    // The distance between neighbouring key entries before the boxes grow. It must be below
    // kHeight, or the entries would have no need to move and the test would show nothing.
    const double step = before.key[1].picture.Top - before.key[0].picture.Top;
    ASSERT_LT(before.key[0].text.Height, kHeight);
    ASSERT_LT(step, kHeight);
    const auto middle = [](const ControlRect& r) { return r.Top + r.Height / 2; };
    for (int k = 0; k < 2; ++k) {
        const ScreenLayout::Key& key = after.key[static_cast<std::size_t>(k)];
        // The first picture keeps its top, and the second moves down until the two are exactly one
        // box height apart.
        EXPECT_DOUBLE_EQ(key.picture.Top, before.key[0].picture.Top + k * kHeight);
        EXPECT_DOUBLE_EQ(key.text.Height, kHeight);
        EXPECT_DOUBLE_EQ(middle(key.text), middle(key.picture));
    }
    // Titles are matched by which title they are, not by their position in the list; those without
    // a place are left out, and the counts below then prove that all five have one.
    std::map<TitleLine, ControlRect> was, is;
    for (const ScreenLayout::Title& t : before.titles)
        if (t.place) was[t.line] = *t.place;
    for (const ScreenLayout::Title& t : after.titles)
        if (t.place) is[t.line] = *t.place;
    ASSERT_EQ(was.size(), 5u);
    ASSERT_EQ(is.size(), 5u);
    EXPECT_DOUBLE_EQ(is[BottomTitle].Height, kHeight);
    EXPECT_DOUBLE_EQ(middle(is[BottomTitle]), middle(was[BottomTitle]));
    EXPECT_DOUBLE_EQ(is[TopTitle].Height, kHeight);
    EXPECT_DOUBLE_EQ(is[LegendTitle].Height, kHeight);
    // The grown top title ends exactly where the legend begins.
    EXPECT_DOUBLE_EQ(is[TopTitle].Top + kHeight, is[LegendTitle].Top);
    // The two boxes move apart evenly about their common middle, so the sum of their middles
    // stays. Middles at 100 and 300 would become -100 and 500 with boxes 600 high: the sum is 400
    // both times.
    EXPECT_DOUBLE_EQ(middle(is[TopTitle]) + middle(is[LegendTitle]),
                     middle(was[TopTitle]) + middle(was[LegendTitle]));
    for (const TitleLine t : {YAxisTitle, XAxisTitle})
        EXPECT_EQ(std::tie(is[t].Top, is[t].Height), std::tie(was[t].Top, was[t].Height)) << t;
}

TEST(FigureDriverTest, TitlesOnPaperAreTheTextsGivenAndStackTheAxisTitle) {
    Scene s;
    s.plt.pltPrinterTitle[YAxisTitle].show = 1;
    // The two blanks between the words and the one at the end are deliberate; the stacked lines
    // are checked for both below.
    s.texts.titles[YAxisTitle] = "Pressure  ratio ";
    s.texts.titles[TopTitle] = "Edited top";
    // A different title in the loaded figure shows that the one in texts is what gets printed.
    s.figure.figTopTitle = "File top";
    s.Add(0, "", {{0, 0}, {100, 100}});
    s.OnPaper();
    const auto prints = s.printer.Only("print");
    std::vector<std::string> texts;
    // Cuts off "print " (6 characters) and the two coordinates, keeping every blank of the text:
    // "print 120 340 Edited top" has its blanks at 9 and 13, so the text starts at 14.
    for (const std::string& call : prints)
        texts.push_back(call.substr(call.find(' ', call.find(' ', 6) + 1) + 1));
    EXPECT_TRUE(Contains(texts, "Edited top"));
    EXPECT_FALSE(Contains(texts, "File top"));
    // One word a line, each with its trailing blank; the run of blanks gives no empty line.
    const auto word = std::find(texts.begin(), texts.end(), "Pressure ");
    ASSERT_NE(word, texts.end());
    ASSERT_NE(word + 1, texts.end());
    // The very next print call has to be the second word; an empty line made from the double blank
    // would stand between them.
    EXPECT_EQ(*(word + 1), "ratio ");
}

TEST(FigureDriverTest, UnusableWindowDrawsFrameAndTitlesOnly) {
    Scene s;
    // Only 0 to 3 are accepted, so no window can be worked out for the data.
    s.defaults.figures[1].grfIfAuto = 7;
    s.texts.titles[TopTitle] = "Top";
    s.Add(1, "line", {{10, 10}, {20, 20}});
    const FigureLayout& result = s.OnPaper();
    EXPECT_EQ(s.messages.warnings,
              (std::vector<std::string>{"Invalid IFAUTO value (cartesian) ..."}));
    EXPECT_EQ(result.drawn, Drawn::WithoutData);
    EXPECT_EQ(result.message, "Figure 1 is drawn without its data: IFAUTO is 7, not 0 to 3.");
    // Symbol 1 would record circles, so their absence shows the points were left out, while the
    // frame and titles are still there.
    EXPECT_EQ(s.printer.Only("circle").size(), 0u);
    EXPECT_FALSE(s.printer.Only("box").empty());
    EXPECT_FALSE(s.printer.Only("print").empty());
}

TEST(FigureDriverTest, FigureWithoutParametersIsNotDrawn) {
    Scene s;
    s.Add(1, "line", {{10, 10}, {20, 20}});
    // This comes after Add, which writes into figures[1].
    s.defaults.figures.resize(0);
    const FigureLayout& result = s.OnPaper();
    EXPECT_TRUE(s.printer.calls.empty());
    // The reason is handed back in the result's message alone, with no warning raised.
    EXPECT_TRUE(s.messages.warnings.empty());
    EXPECT_EQ(result.drawn, Drawn::Nothing);
    EXPECT_EQ(result.message, "Figure 1 is not drawn: the Graphics Default Parameters "
                              "file defines only 0 figures.");
}

TEST(FigureDriverTest, MarksBeyondWhatAnAxisCanShowAreLeftOutWithAWarning) {
    const std::string has = "Figure 1: the x axis has ";
    // Ticks number majors times minors plus one. 400 by 10 gives 4001, within 4096, and 401
    // numbers, within 512. 1000 by 10 gives 10001, too many, but the 1001 major ones fit. 32767
    // majors are too many by themselves, so no ticks remain.
    const struct {
        int majors, minors;
        // The range of lines leaves room for about a hundred that are not x ticks, such as the
        // curve.
        std::size_t fewestLines, mostLines, numbers;
        std::vector<std::string> warnings;
    } cases[] = {
        {400, 10, 4001, 4100, 401, {}},
        {1000,
         10,
         1001,
         1100,
         0,
         {has + "1000 major divisions of 10, more ticks than the 4096 an axis can show; only the "
                "major ones are drawn.",
          has + "1000 major divisions, more numbers than the 512 an axis can show; they are not "
                "drawn."}},
        {32767,
         5,
         0,
         100,
         0,
         {has + "32767 major divisions, more ticks than the 4096 an axis can show; they are not "
                "drawn.",
          has + "32767 major divisions, more numbers than the 512 an axis can show; they are not "
                "drawn."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.majors);
        Scene s;
        s.defaults.figures[1].grfXMajor = c.majors;
        s.defaults.figures[1].grfYMajor = 1;
        s.plt.xMinorDivs = c.minors;
        s.plt.yMinorDivs = 1;
        // Ticks on one side only, so the recorded lines count the x axis once.
        s.plt.showBottomXTicks = 1;
        s.plt.showTopXTicks = s.plt.showLeftYTicks = s.plt.showRightYTicks = 0;
        s.Add(0, "", {{10, 10}, {20, 20}});
        const FigureLayout& result = s.OnPaper();
        // Leaving out marks still counts as a whole figure, since the data are drawn.
        EXPECT_EQ(result.drawn, Drawn::Whole);
        EXPECT_EQ(s.messages.warnings, c.warnings);
        const std::size_t lines = s.printer.Only("line").size();
        EXPECT_GE(lines, c.fewestLines);
        EXPECT_LE(lines, c.mostLines);
        // The x numbers and the two of the single y division.
        std::size_t numbers = 0;
        // Numbers are told from other texts by their decimal point; the allowance of 40 below
        // covers the y numbers and any title containing one.
        for (const std::string& call : s.printer.Only("print"))
            if (call.find('.') != std::string::npos) ++numbers;
        EXPECT_GE(numbers, c.numbers);
        EXPECT_LE(numbers, c.numbers + 40);
    }
}

TEST(FigureDriverTest, EveryFigureOnAPageStartsWithTheSolidPen) {
    // Print-all draws the figures of a page on one canvas; the first figure's last line is
    // dotted, invisible or dashed.
    for (const int lastStyle : {2, 5, 1}) {
        SCOPED_TRACE(lastStyle);
        Scene s;
        s.Add(0, "", {{10, 10}, {20, 20}});
        // Set after Add, which gives each line type 1.
        s.defaults.figures[1].lines[0].grfLineType = lastStyle;
        s.OnPaper(s.plt.printerPageLayout);
        // The first draw leaves the printer's pen in the last line's style. Clearing the record
        // keeps that pen state and leaves just the second figure's calls to look at.
        s.printer.calls.clear();
        s.OnPaper(s.plt.printerPageLayout);
        // The first call that sets or uses the pen. If it were a box or a line, that shape would
        // be drawn in the previous figure's style.
        const auto first = std::find_if(
            s.printer.calls.begin(), s.printer.calls.end(), [](const std::string& call) {
                return call.rfind("style", 0) == 0 || call.rfind("box", 0) == 0 ||
                       call.rfind("line", 0) == 0;
            });
        ASSERT_NE(first, s.printer.calls.end());
        EXPECT_EQ(*first, "style 0");
    }
}

// A colour or symbol outside its table is drawn as it always was: the colour black, the symbol
// as none; the line keeps its key entry, with its text and an empty sample.
TEST(FigureDriverTest, ColoursAndSymbolsOutsideTheirTables) {
    const struct {
        int colour, symbol;
        const char* drawn;   // the line's colour on screen
        std::size_t strokes; // of the symbol, at each of the two points and in the key
    } cases[] = {
        {0, 1, "#000000", 1},   {15, 14, "#ffffff", 2}, {4, 15, "#800000", 0},
        {16, -1, "#000000", 0}, {-1, -7, "#000000", 0}, {99, 99, "#000000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour) + ", " + std::to_string(c.symbol));
        Scene s;
        s.Add(c.symbol, "line", {{10, 10}, {20, 20}});
        s.defaults.figures[1].lines[0].grfLineColor = c.colour;
        // Counts circles and boxes together, as the symbols and the frames are recorded as one or
        // the other.
        auto shapes = [](const RecordingCanvas& canvas) {
            return canvas.Only("circle").size() + canvas.Only("box").size();
        };

        const FigureLayout& screen = s.OnScreen();
        EXPECT_TRUE(
            Contains(s.page.plotCanvas.Only("line"), std::string("line 10 10 20 20 ") + c.drawn));
        // Symbol 14 takes two strokes at each of the two points, so with the frame it gives 1 + 2
        // * 2 = 5 shapes.
        EXPECT_EQ(shapes(s.page.plotCanvas), 1 + 2 * c.strokes); // with the plot frame
        ASSERT_EQ(screen.screen->key.size(), 1u);
        EXPECT_EQ(s.page.keyTexts, (std::map<int, std::string>{{0, "line"}}));
        EXPECT_EQ(shapes(s.page.keyCanvas[0]), c.strokes);

        const FigureLayout& paper = s.OnPaper();
        // On paper the key sample shares the canvas with the points, which makes three symbols:
        // symbol 14 gives 2 + 3 * 2 = 8 shapes.
        EXPECT_EQ(shapes(s.printer), 2 + 3 * c.strokes); // with the page and plot frames
        ASSERT_EQ(paper.key.size(), 1u);
        EXPECT_EQ(paper.key[0].text.text, "line");
        EXPECT_TRUE(s.messages.warnings.empty());
    }
}

TEST(FigureDriverTest, FarPointsStayFiniteOnEveryDevice) {
    Scene s;
    // 3e38 is just below the largest float, about 3.4e38, so merely doubling it in float
    // arithmetic would give infinity. The point at 50, 50 makes the lines cross the window as
    // well.
    s.Add(1, "far", {{-1e30f, 5}, {50, 50}, {1e30f, 1e30f}, {3e38f, -3e38f}});
    s.OnPaper();
    s.OnScreen();
    // An infinite coordinate would be written with "inf" in it, with or without a sign, so
    // searching the text finds it in any call.
    for (const auto* calls : {&s.printer.calls, &s.page.plotCanvas.calls})
        for (const std::string& call : *calls)
            EXPECT_EQ(call.find("inf"), std::string::npos) << call;
}

} // namespace
} // namespace curvista
