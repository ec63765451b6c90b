// Plotter files of small figures, each showing one behaviour, compared byte for byte with the
// files in tests/golden. CURVISTA_UPDATE_GOLDEN=1 rewrites them (read the diff before
// committing).

#include "plot/FigureDriver.h"
#include "plot/PlotterBackend.h"
#include "plot/PlotterProfile.h"
#include "render/PlotterFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace curvista {
namespace {

// One curve of a test figure. The first three values stand in the order GrfLine takes them, and
// the points are in the figure's data units.
struct Line {
    int color, style, symbol;
    std::string label;
    std::vector<std::pair<float, float>> points;
};

// A figure with the settings of the demo, reduced to what the case shows: no page frame,
// titles or ticks unless the case turns them on.
struct Case {
    // Plot reads these when it is called, so a test may change any of them after construction.
    PltSettings plt;
    PolSettings pol;
    GraphicsDefaults defaults;
    LoadedFigure figure;

    Case() {
        // The demo settings are read first because the assignments below override parts of them.
        ReadPltSettings(test::Demo("CONFIGW.PLT"), plt);
        ReadPolSettings(test::Demo("CONFIGW.POL"), pol);
        plt.pageFrameFlagA = plt.pageFrameFlagB = 0;
        for (PlotterTitle& t : plt.pltPlotterTitle)
            t.show = 0;
        for (PlotterTitle& t : pol.polPlotterTitle)
            t.show = 0;
        plt.showBottomXTicks = plt.showTopXTicks = plt.showLeftYTicks = plt.showRightYTicks = 0;
        // No skipping, so each point keeps its symbol unless a case asks otherwise.
        plt.symbolSkipping = 0;
        defaults.figures.resize(1);
        GrfFigure& g = defaults.figures[1];
        // 0 takes the limits as given: the window is exactly 0..10 both ways, whatever the points
        // are.
        g.grfIfAuto = 0;
        g.grfXMin = 0;
        g.grfXMax = 10;
        g.grfYMin = 0;
        g.grfYMax = 10;
        g.grfXMajor = g.grfYMajor = 1;
        // The titles are filled in although hidden, so a case has only to switch them on.
        figure.figTopTitle = "TOP TITLE";
        figure.figLegend = "Legend";
        figure.figYTitle = "Y axis title";
        figure.figXTitle = "X axis title";
        figure.figBottomTitle = "Bottom";
    }

    // Appends the line's style and its points side by side and keeps the counts equal to the
    // lists. The key texts are not stored here; Plot takes them from the labels.
    void Add(const Line& line) {
        GrfFigure& g = defaults.figures[1];
        g.lines.push_back(GrfLine{line.color, line.style, line.symbol, line.label});
        g.grfLineCount = static_cast<int>(g.lines.size());
        defaults.grfMaxLines = g.grfLineCount;
        ++figure.lineCount;
        figure.linePoints.push_back(static_cast<int>(line.points.size()));
        // Only the first line adds the leading 0, so n lines have n + 1 offsets: 7 points and then
        // 2 give 0, 7, 9.
        if (figure.lineOffsets.empty()) figure.lineOffsets.push_back(0);
        for (const auto& [x, y] : line.points) {
            figure.x.push_back(x);
            figure.y.push_back(y);
        }
        figure.lineOffsets.push_back(static_cast<std::int64_t>(figure.x.size()));
    }

    // Draws the figure into a plotter file in a temporary directory and returns its bytes, copied
    // before the directory object goes out of scope. A file that cannot be opened gives an empty
    // string.
    std::string Plot() {
        test::TempDir dir;
        test::RecordingMessages messages;
        // The texts as in the files, without the sentence-case step.
        FigureTexts texts;
        // The order is fixed: top, legend, y axis, x axis, bottom.
        texts.titles = {figure.figTopTitle, figure.figLegend, figure.figYTitle, figure.figXTitle,
                        figure.figBottomTitle};
        for (const GrfLine& line : defaults.figures[1].lines)
            texts.keys.push_back(line.grfLineLabel);
        // The callback draws through the writer it is handed and reports whether anything was
        // drawn.
        WritePlotterFile(dir.path().string(), 1, plt.plotterRotation, [&](HpglWriter& w) {
            const FigureInputs in{
                plt, pol, 1, figure, defaults, texts, defaults.figures[1].grfPolar != 0};
            PlotterBackend backend(w, 12240, 15840, plt.plotterCharAspect);
            return DrawFigure(in, PlotterProfile(12240, 15840), backend, messages).drawn !=
                   Drawn::Nothing;
        });
        // Binary mode keeps line ends as they were written, which a comparison byte for byte
        // needs.
        std::ifstream in(dir.path() / "FIGURE1.HP", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(CURVISTA_GOLDEN) + "/" + name + ".hp";
    // Setting the variable to any value, even 0, rewrites the file and returns without comparing,
    // so such a run proves nothing about the output.
    if (std::getenv("CURVISTA_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // This leaves only the helper; the test that called it goes on.
    ASSERT_TRUE(in) << "no golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "plotter file differs from " << path;
}

TEST(HpglGoldenTest, ClippingOnEveryEdgeKeepsTheFirstEndsSymbol) {
    Case c;
    // Out through the right edge, back in through the top (first end moved: no symbol), out
    // through the left, a segment wholly below, and in through the bottom to the last point.
    c.Add({4, 0, 1, "clipped", {{5, 5}, {15, 6}, {8, 14}, {-4, 8}, {-2, -3}, {6, -2}, {6, 4}}});
    // The first segment is cut at x = 10, where y is 5 + 1 * 5/10 = 5.5, and the last comes in at
    // 6, 0 and ends inside at 6, 4.
    ExpectGolden("clip_every_edge", c.Plot());
}

TEST(HpglGoldenTest, AutomaticSymbolSkipping) {
    Case c;
    c.plt.symbolSkipping = -1;
    std::vector<std::pair<float, float>> points;
    // x runs from 0 to 59/6, about 9.83, and y stays between 1 and 9, so nothing is clipped and
    // only the skipping shows.
    for (int p = 0; p < 60; ++p)
        points.emplace_back(p / 6.0f, 5 + 4 * std::sin(p / 9.0f));
    c.Add({1, 0, 4, "sixty points", points});
    ExpectGolden("symbol_skipping", c.Plot());
}

TEST(HpglGoldenTest, EverySymbol) {
    Case c;
    for (int code = 0; code <= 14; ++code) {
        // The rows run from 0.5 to 0.5 + 14 * 0.6 = 8.9, all inside the window. The colour changes
        // with the symbol.
        const float y = 0.5f + code * 0.6f;
        c.Add({code, 0, code, "symbol " + std::to_string(code), {{2, y}, {4, y}}});
    }
    ExpectGolden("every_symbol", c.Plot());
}

TEST(HpglGoldenTest, LineTypesAroundSymbols) {
    Case c;
    // The invisible type 5 comes first and the solid type 0 right after it. That second line has
    // symbol 0, so it is drawn plain, with no marks to interrupt it.
    const int styles[] = {5, 0, 1, 3, 2, 4};
    for (int i = 0; i < 6; ++i)
        c.Add(
            {1, styles[i], i == 1 ? 0 : 2, "style", {{1, 1.0f + i}, {5, 1.5f + i}, {9, 1.0f + i}}});
    ExpectGolden("line_types", c.Plot());
}

TEST(HpglGoldenTest, PolarGridWithLabels) {
    Case c;
    GrfFigure& g = c.defaults.figures[1];
    // Plot passes this flag on with the inputs, which makes the figure polar.
    g.grfPolar = 1;
    g.grfXMax = 10;
    c.pol.polarRadialDivs = 2;
    c.pol.polarAngularDivs = 4;
    c.Add({2, 0, 2, "pattern", {{10, 90}, {5, 180}, {-5, 0}}});
    ExpectGolden("polar_grid", c.Plot());
}

TEST(HpglGoldenTest, TitlesUprightAndStacked) {
    Case c;
    for (PlotterTitle& t : c.plt.pltPlotterTitle)
        t.show = 1; // the x-axis title as stacked words
    // One plain diagonal with no label, leaving the titles as the subject.
    c.Add({1, 0, 0, "", {{0, 0}, {10, 10}}});
    ExpectGolden("titles", c.Plot());
}

TEST(HpglGoldenTest, PlotterRotation) {
    Case c;
    // The rotation goes to WritePlotterFile alone; the layout and the backend are not given it.
    c.plt.plotterRotation = 90;
    c.Add({1, 0, 0, "", {{0, 0}, {10, 10}}});
    ExpectGolden("rotation", c.Plot());
}

} // namespace
} // namespace curvista
