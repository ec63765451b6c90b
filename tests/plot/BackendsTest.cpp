// The backends' primitives on the plotter (exact lines) and on a recorded printer, and the
// page and plot area the profiles lay out.

#include "plot/PaperBackend.h"
#include "plot/PaperProfile.h"
#include "plot/PlotterBackend.h"
#include "plot/ScreenProfile.h"
#include "render/Hpgl.h"

#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace curvista {
namespace {

// A plotter whose plot area starts at (1000, 2000) and is 1000 units square, so that x percent
// maps to 1000 + 10 x.
struct Plotter {
    std::string bytes;
    HpglWriter writer{[this](std::string_view b) { bytes.append(b); }};
    PlotterBackend b{writer, 10000, 10000, 1.5f};
    FigureLayout layout;

    Plotter() {
        layout.plot = {1000, 1000, 1000, 3000};
        layout.page = {10000, 10000, 0, 10000};
        b.StartPage(layout);
        Lines();
    }
    void Text(PlacedText::Area area, float x, float y, const std::string& text, float width,
              bool stacked = false) {
        PlacedText t;
        t.area = area;
        t.x = x;
        t.y = y;
        t.text = text;
        t.fontSize = width;
        t.stacked = stacked;
        b.Text(layout, t);
    }
    std::string Lines() {
        writer.Flush();
        std::string out = std::move(bytes);
        bytes.clear();
        return out;
    }
};

TEST(BackendsTest, PlotterCoordinatesAreTakenDownExceptForPlotText) {
    struct Case {
        float pct;
        std::string line, text;
    };
    // 12.39 % maps to 1123.9; 12.35 % to 1123.5; 12.25 % to 1122.5; -0.25 % to 997.5.
    for (const Case& k : {Case{12.39f, " 1123 ", " 1124 "}, Case{12.35f, " 1123 ", " 1124 "},
                          Case{12.25f, " 1122 ", " 1122 "}, Case{-0.25f, " 997 ", " 998 "}}) {
        Plotter p;
        p.b.PlotLine(k.pct, 0, k.pct, 0, 0);
        EXPECT_EQ(p.Lines(), "PA" + k.line + ", 2000 ;PD" + k.line + ", 2000 ;PU;\r\n") << k.pct;
        p.Text(PlacedText::Area::Plot, k.pct, 0, "A", 0.2f);
        EXPECT_EQ(p.Lines(), "SI .2 , .3 ;\r\nPU;PA" + k.text + ", 2000 ;\r\nLBA\x03\r\n") << k.pct;
    }
}

TEST(BackendsTest, PlotterBoxesCirclesAndWedges) {
    Plotter p;
    p.b.PlotBox(0, 0, 10, 10, 0, 0);
    EXPECT_EQ(p.Lines(), "PA 1000 , 2000 ;PD;RA 1100 , 2100 ;PU;\r\n");
    p.b.PlotBox(0, 0, 10, 10, 0, 1);
    EXPECT_EQ(p.Lines(), "PA 1000 , 2000 ;PD 1000 , 2100 ;PU;\r\n"
                         "PA 1000 , 2100 ;PD 1100 , 2100 ;PU;\r\n"
                         "PA 1100 , 2100 ;PD 1100 , 2000 ;PU;\r\n"
                         "PA 1100 , 2000 ;PD 1000 , 2000 ;PU;\r\n");
    p.b.PlotCircle(50, 50, 4, 0, 0, false, 0, 0);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;WG 40 , 0 , 360 ;PU;\r\n");
    p.b.PlotCircle(50, 50, 4, 0, 1, false, 0, 0);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;CI 40 ;PU;\r\n");
    const float top = -3.14159f / 2, bottom = -3 * 3.14159f / 2;
    p.b.PlotCircle(50, 50, 4, 0, 0, true, top, bottom);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;WG 40 ,-90.00027 ,-180.0005 ;PU;\r\n");
    p.b.PlotCircle(50, 50, 4, 0, 0, true, bottom, top);
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;WG 40 ,-90.00027 , 180.0005 ;PU;\r\n");
    p.b.PlotCircle(50, 50, 4, 0, 1, true, top, bottom); // an open arc is the whole circle
    EXPECT_EQ(p.Lines(), "PA 1500 , 2500 ;PD;CI 40 ;PU;\r\n");
}

TEST(BackendsTest, StackedPageTextOnPrinterAndPlotter) {
    Plotter p;
    p.Text(PlacedText::Area::Page, 10, 50, "Two  words", 0.2f, true);
    // 10 % and 50 % of the page: (1000, 5000); the next word one and a half lines lower.
    EXPECT_EQ(p.Lines(), "SI .2 , .3 ;\r\nPU;PA 1000 , 5000 ;\r\n"
                         "PU;PA 1000 , 5000 ;\r\nLBTwo \x03\r\n"
                         "PU;PA 1000 , 4744 ;\r\nLBwords\x03\r\n");
    p.Text(PlacedText::Area::Page, 10, 50, "", 0.2f);
    EXPECT_EQ(p.Lines(), "");

    test::RecordingCanvas printer;
    PaperBackend paper(printer, 10000, 10000, false);
    FigureLayout layout;
    layout.page = {10000, 10000, 0, 10000};
    paper.StartPage(layout);
    PlacedText text;
    text.x = 10;
    text.y = 50;
    text.text = " Two  words ";
    text.stacked = true;
    text.fontName = "Arial";
    text.fontSize = 10;
    paper.Text(layout, text);
    // Each word printed from the same x, a line (200 units at 10 points) below the one before.
    EXPECT_EQ(printer.Only("print"),
              (std::vector<std::string>{"print 1000 5000 Two ", "print 1000 4800 words "}));
}

TEST(BackendsTest, PolarPlotAreasAreSquareAndFitTheWidth) {
    PltSettings plt;
    plt.printerPageLayout = {50, 100, 0, 100};
    plt.printerPlotLayout = {80, 95, 10, 0};
    const PolSettings pol;
    const LoadedFigure figure;
    const GraphicsDefaults defaults;
    const FigureTexts texts;
    const FigureInputs in{plt, pol, 1, figure, defaults, texts, true};
    test::RecordingCanvas printer;
    FigureLayout layout;
    PaperProfile(printer, 10000, 10000).PlacePage(in, layout);
    // The page is 5000 wide and 10000 high: 95 % of the height is cut to 0.9 of the width.
    const DeviceRect& plot = layout.plot;
    EXPECT_DOUBLE_EQ(plot.Height, 4500);
    EXPECT_DOUBLE_EQ(plot.Width, 4500);
    EXPECT_DOUBLE_EQ(plot.Left, 250);
    EXPECT_DOUBLE_EQ(plot.Top, 10000);
    // On the printer (0, 0) of the page is its lower-left corner.
    PaperBackend paper(printer, 10000, 10000, false);
    paper.StartPage(layout);
    paper.PageFrame(layout);
    EXPECT_EQ(printer.Only("box"), (std::vector<std::string>{"box 0 0 5000 10000"}));

    // On the screen the test is against the whole frame width: 95 % stays, 101 % is cut.
    for (const auto& [heightPct, expected] : {std::pair{95.0f, 950.0}, std::pair{101.0f, 900.0}}) {
        test::RecordingPage page;
        page.windowWidth = 1000;
        page.windowHeight = 2000;
        plt.screenPageLayout = {100, 100, 0, 0};
        // The frame is twice as high as wide.
        plt.screenPlotLayout = {80, heightPct / 2, 10, 0};
        FigureLayout screen;
        ScreenProfile(page).PlacePage(in, screen);
        ASSERT_TRUE(screen.screen);
        const ControlRect& g = screen.screen->plot;
        EXPECT_DOUBLE_EQ(g.Height, expected) << heightPct;
        EXPECT_DOUBLE_EQ(g.Width, expected) << heightPct;
        EXPECT_DOUBLE_EQ(g.Left, (1000 - expected) / 2) << heightPct;
    }
}

} // namespace
} // namespace curvista
