// The polar grid, where polar points land, and the polar labels.

#include "plot/AxisNumbers.h"
#include "plot/FigureDriver.h"
#include "plot/PolarGrid.h"
#include "render/Hpgl.h"

#include "RecordingCanvas.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace curvista {
namespace {

TEST(PolarTest, GridCirclesSpokesAndCentreCross) {
    PltSettings plt;
    PageGeometry geometry;
    test::RecordingPage page;
    DrawContext c(ScreenDevice(), plt);
    c.geometry = geometry;
    c.screen = &page;
    DrawPolarGrid(4, 8, c);
    const auto lines = page.plotCanvas.Only("line");
    ASSERT_EQ(lines.size(), 2u + 8u);
    EXPECT_EQ(lines[0], "line 47.5 50 52.5 50 #000000");
    EXPECT_EQ(lines[1], "line 50 52.5 50 47.5 #000000");
    EXPECT_EQ(page.plotCanvas.Only("circle"),
              (std::vector<std::string>{"circle 50 50 12.5 #000000", "circle 50 50 25 #000000",
                                        "circle 50 50 37.5 #000000", "circle 50 50 50 #000000"}));
    // The first spoke one step anticlockwise from 0 degrees, from the innermost circle out.
    double x1, y1, x2, y2;
    std::sscanf(lines[2].c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 50 + 12.5 * 0.7071068, 1e-4);
    EXPECT_NEAR(y1, 50 + 12.5 * 0.7071068, 1e-4);
    EXPECT_NEAR(x2, 50 + 50 * 0.7071068, 1e-4);
    // The last one at 360 degrees, the direction of 0.
    std::sscanf(lines.back().c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x2, 100, 1e-3);
    EXPECT_NEAR(y2, 50, 1e-3);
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
    PageGeometry geometry;
    test::RecordingPage page;
    test::RecordingMessages messages;
    DrawContext c(ScreenDevice(), plt);
    c.geometry = geometry;
    c.screen = &page;
    c.polar = true;
    const FigureTexts texts;
    FigureContext f{c, pol, 1, figure, defaults, texts, messages};
    const AxisWindow window = DrawFigure(f).window;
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
    PageGeometry geometry;
    geometry.plotterPage = {10000, 10000, 0, 10000};
    geometry.plotterPlot = {5000, 5000, 3000, 7500};
    std::string bytes;
    HpglWriter writer([&](std::string_view b) { bytes.append(b); });
    DrawContext c(PlotterDevice(), plt);
    c.geometry = geometry;
    c.plotter = &writer;
    DrawPolarAxisNumbers(2.5f, pol, c);
    writer.Flush();
    // "180 DEG" starts 2 x 7 x 0.2 x 567 = 1587.6 units left of the plot area; "0 DEG" right
    // at its right edge.
    EXPECT_NE(bytes.find("PU;PA 8000 , 4858 ;\r\nLB0 DEG"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("PU;PA 1412 , 4801 ;\r\nLB180 DEG"), std::string::npos) << bytes;
}

} // namespace
} // namespace curvista
