// The primitives and the page geometry on the plotter (exact lines) and on a recorded
// printer and page window.

#include "plot/Primitives.h"
#include "render/Hpgl.h"

#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace curvista {
namespace {

// A plotter whose plot area starts at (1000, 2000) and is 1000 units square, so that x percent
// maps to 1000 + 10 x.
struct Plotter {
    PltSettings plt;
    std::string bytes;
    HpglWriter writer{[this](std::string_view b) { bytes.append(b); }};
    DrawContext c{PlotterDevice(), plt};

    Plotter() {
        plt.plotterCharAspect = 1.5f;
        c.geometry.plotterPlot = {1000, 1000, 1000, 3000};
        c.geometry.plotterPage = {10000, 10000, 0, 10000};
        c.plotter = &writer;
    }
    std::string Lines() {
        writer.Flush();
        std::string out = std::move(bytes);
        bytes.clear();
        return out;
    }
};

TEST(PrimitivesTest, PlotterCoordinatesAreTakenDownExceptForPlotText) {
    struct Case {
        float pct;
        std::string line, text;
    };
    // 12.39 % maps to 1123.9; 12.35 % to 1123.5; 12.25 % to 1122.5; -0.25 % to 997.5.
    for (const Case& k : {Case{12.39f, " 1123 ", " 1124 "}, Case{12.35f, " 1123 ", " 1124 "},
                          Case{12.25f, " 1122 ", " 1122 "}, Case{-0.25f, " 997 ", " 998 "}}) {
        Plotter p;
        PlotLine(k.pct, 0, k.pct, 0, p.c, 0);
        EXPECT_EQ(p.Lines(), "PA" + k.line + ", 2000 ;PD" + k.line + ", 2000 ;PU;\r\n") << k.pct;
        PlotText(k.pct, 0, "A", "", 0.2f, p.c);
        EXPECT_EQ(p.Lines(), "SI .2 , .3 ;\r\nPU;PA" + k.text + ", 2000 ;\r\nLBA\x03\r\n") << k.pct;
    }
}

TEST(PrimitivesTest, PlotterBoxesCirclesAndWedges) {
    Plotter p;
    PlotBox(0, 0, 10, 10, p.c, 0, 0);
    EXPECT_EQ(p.Lines(), "PA 1000 , 2000 ;PD;RA 1100 , 2100 ;PU;\r\n");
    PlotBox(0, 0, 10, 10, p.c, 0, 1);
    EXPECT_EQ(p.Lines(), "PA 1000 , 2000 ;PD 1000 , 2100 ;PU;\r\n"
                         "PA 1000 , 2100 ;PD 1100 , 2100 ;PU;\r\n"
                         "PA 1100 , 2100 ;PD 1100 , 2000 ;PU;\r\n"
                         "PA 1100 , 2000 ;PD 1000 , 2000 ;PU;\r\n");
    PlotCircle(50, 50, 4, p.c, 0, 0, 0, 0, 0);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;WG 40 , 0 , 360 ;PU;\r\n");
    PlotCircle(50, 50, 4, p.c, 0, 1, 0, 0, 0);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;CI 40 ;PU;\r\n");
    const float top = -3.14159f / 2, bottom = -3 * 3.14159f / 2;
    PlotCircle(50, 50, 4, p.c, 0, 0, 1, top, bottom);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;WG 40 ,-90.00027 ,-180.0005 ;PU;\r\n");
    PlotCircle(50, 50, 4, p.c, 0, 0, 1, bottom, top);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;WG 40 ,-90.00027 , 180.0005 ;PU;\r\n");
    PlotCircle(50, 50, 4, p.c, 0, 1, 1, top, bottom); // an open arc is the whole circle
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;CI 40 ;PU;\r\n");
}

TEST(PrimitivesTest, StackedPageTextOnPrinterAndPlotter) {
    Plotter p;
    PageText(1, 10, 50, "Two  words", "", 0.2f, p.c);
    // 10 % and 50 % of the page: (1000, 5000); the next word one and a half lines lower.
    EXPECT_EQ(p.Lines(), "SI .2 , .3 ;\r\nPU;PA 1000 , 5000 ;\r\n"
                         "PU;PA 1000 , 5000 ;\r\nLBTwo \x03\r\n"
                         "PU;PA 1000 , 4744 ;\r\nLBwords\x03\r\n");
    PageText(0, 10, 50, "", "", 0.2f, p.c);
    EXPECT_EQ(p.Lines(), "");

    PltSettings plt;
    PageGeometry geometry;
    geometry.printerPage = {10000, 10000, 0, 10000};
    test::RecordingCanvas printer;
    DrawContext c(PaperDevice(), plt);
    c.geometry = geometry;
    c.printer = &printer;
    printer.SetScale(0, 10000, 10000, 0);
    PageText(1, 10, 50, " Two  words ", "Arial", 10, c);
    // Each word printed from the same x, a line (200 units at 10 points) below the one before.
    EXPECT_EQ(printer.Only("print"),
              (std::vector<std::string>{"print 1000 5000 Two ", "print 1000 4800 words "}));
}

TEST(PrimitivesTest, PolarPlotAreasAreSquareAndFitTheWidth) {
    PltSettings plt;
    plt.printerPageLayout = {50, 100, 0, 100};
    plt.printerPlotLayout = {80, 95, 10, 0};
    PageGeometry geometry;
    test::RecordingCanvas printer;
    DrawContext c(PaperDevice(), plt);
    c.geometry = geometry;
    c.printer = &printer;
    c.paperWidth = 10000;
    c.paperHeight = 10000;
    c.polar = true;
    SetupPage(c);
    SetupPlotArea(c);
    // The page is 5000 wide and 10000 high: 95 % of the height is cut to 0.9 of the width.
    const DeviceRect& plot = c.geometry.printerPlot;
    EXPECT_DOUBLE_EQ(plot.Height, 4500);
    EXPECT_DOUBLE_EQ(plot.Width, 4500);
    EXPECT_DOUBLE_EQ(plot.Left, 250);
    EXPECT_DOUBLE_EQ(plot.Top, 10000);
    // On the printer (0, 0) of the page is its lower-left corner.
    PageBox(0, 0, 100, 100, c);
    EXPECT_EQ(printer.Only("box"), (std::vector<std::string>{"box 0 0 5000 10000"}));

    // On the screen the test is against the whole frame width: 95 % stays, 101 % is cut.
    for (const auto& [heightPct, expected] : {std::pair{95.0f, 950.0}, std::pair{101.0f, 900.0}}) {
        test::RecordingPage page;
        plt.screenPlotLayout = {80, heightPct, 10, 0};
        DrawContext screen(ScreenDevice(), plt);
        screen.geometry = geometry;
        screen.screen = &page;
        screen.polar = true;
        page.frame = {0, 0, 1000, 2000};
        plt.screenPlotLayout.HeightPct = heightPct / 2; // the frame is twice as high as wide
        SetupPlotArea(screen);
        EXPECT_DOUBLE_EQ(page.plot.Height, expected) << heightPct;
        EXPECT_DOUBLE_EQ(page.plot.Width, expected) << heightPct;
        EXPECT_DOUBLE_EQ(page.plot.Left, (1000 - expected) / 2) << heightPct;
    }
}

} // namespace
} // namespace curvista
