// The polar grid, where polar points land, and the polar labels.

#include "plot/FigureDriver.h"
#include "plot/PlotterBackend.h"
#include "plot/PlotterProfile.h"
#include "plot/PolarGrid.h"
#include "plot/ScreenBackend.h"
#include "plot/ScreenProfile.h"
#include "render/Hpgl.h"

#include "RecordingCanvas.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace curvista {
namespace {

TEST(PolarTest, GridCirclesSpokesAndCentreCross) {
    const PolarGridLayout grid = LayOutPolarGrid(4, 8);
    ASSERT_EQ(grid.cross.size(), 2u);
    auto same = [](const PlotSegment& a, std::array<float, 4> b) {
        return a.x1 == b[0] && a.y1 == b[1] && a.x2 == b[2] && a.y2 == b[3];
    };
    EXPECT_TRUE(same(grid.cross[0], {47.5f, 50, 52.5f, 50}));
    EXPECT_TRUE(same(grid.cross[1], {50, 52.5f, 50, 47.5f}));
    EXPECT_EQ(grid.rings, (std::vector<float>{12.5f, 25, 37.5f, 50}));
    ASSERT_EQ(grid.spokes.size(), 8u);
    // The first spoke one step anticlockwise from 0 degrees, from the innermost circle out.
    EXPECT_NEAR(grid.spokes[0].x1, 50 + 12.5 * 0.7071068, 1e-4);
    EXPECT_NEAR(grid.spokes[0].y1, 50 + 12.5 * 0.7071068, 1e-4);
    EXPECT_NEAR(grid.spokes[0].x2, 50 + 50 * 0.7071068, 1e-4);
    // The last one at 360 degrees, the direction of 0.
    EXPECT_NEAR(grid.spokes.back().x2, 100, 1e-3);
    EXPECT_NEAR(grid.spokes.back().y2, 50, 1e-3);
    // Too few divisions give no grid; too many leave out the circles or the spokes.
    EXPECT_TRUE(LayOutPolarGrid(0, 8).cross.empty());
    EXPECT_TRUE(LayOutPolarGrid(5000, 8).rings.empty());
    EXPECT_EQ(LayOutPolarGrid(5000, 8).spokes.size(), 8u);
}

TEST(PolarTest, PointsLandByRadiusAndAngle) {
    PltSettings plt;
    ReadPltSettings(test::Demo("CONFIGW.PLT"), plt);
    PolSettings pol;
    ReadPolSettings(test::Demo("CONFIGW.POL"), pol);
    pol.polarRadialDivs = 4;
    GraphicsDefaults defaults;
    defaults.figures.resize(1);
    defaults.figures[1].grfPolar = 1;
    defaults.figures[1].grfXMax = 10;
    defaults.figures[1].lines = {GrfLine{1, 0, 0, ""}};
    defaults.figures[1].grfLineCount = defaults.grfMaxLines = 1;
    LoadedFigure figure;
    figure.lineCount = 1;
    figure.linePoints.push_back(3);
    figure.x = {10, -5, 0};
    figure.y = {90, 0, 0};
    figure.lineOffsets = {0, 3};
    test::RecordingPage page;
    test::RecordingMessages messages;
    const FigureTexts texts;
    ScreenBackend screen(page);
    const AxisWindow window = DrawFigure({plt, pol, 1, figure, defaults, texts, true},
                                         ScreenProfile(page), screen, messages)
                                  .window;
    const auto lines = page.plotCanvas.Only("line");
    ASSERT_GE(lines.size(), 2u);
    double x1, y1, x2, y2;
    std::sscanf(lines[lines.size() - 2].c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 50, 1e-3); // (10, 90): the top of the outer circle
    EXPECT_NEAR(y1, 100, 1e-3);
    EXPECT_NEAR(x2, 25, 1e-3); // (-5, 0): half way to the left edge
    EXPECT_NEAR(y2, 50, 1e-3);
    EXPECT_EQ(window.xLow, -10);
    EXPECT_EQ(window.yHigh, 10);
    bool divisionLabel = false;
    for (const std::string& label : page.labels)
        if (label.rfind("x 0 Radial Division = 2.5 ", 0) == 0) divisionLabel = true;
    EXPECT_TRUE(divisionLabel);
}

TEST(PolarTest, PlotterAngleLabelsUseTheEstimatedWidth) {
    PltSettings plt;
    PolSettings pol;
    pol.polPlotterNumbers = {1, 0, 0.2f, 0};
    FigureLayout layout;
    layout.page = {10000, 10000, 0, 10000};
    layout.plot = {5000, 5000, 3000, 7500};
    const LoadedFigure figure;
    const GraphicsDefaults defaults;
    const FigureTexts texts;
    PlotterProfile(10000, 10000)
        .PlacePolarNumbers({plt, pol, 1, figure, defaults, texts, true}, "Radial Division = 2.5",
                           layout);
    ASSERT_EQ(layout.numbers.size(), 4u); // no division label in these settings
    std::string bytes;
    HpglWriter writer([&](std::string_view b) { bytes.append(b); });
    PlotterBackend plotter(writer, 10000, 10000, plt.plotterCharAspect);
    for (const PlacedText& text : layout.numbers)
        plotter.Text(layout, text);
    writer.Flush();
    // "180 DEG" starts 2 x 7 x 0.2 x 567 = 1587.6 units left of the plot area; "0 DEG" right
    // at its right edge.
    EXPECT_NE(bytes.find("PU;PA 8000 , 4858 ;\r\nLB0 DEG"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("PU;PA 1412 , 4801 ;\r\nLB180 DEG"), std::string::npos) << bytes;
}

} // namespace
} // namespace curvista
