#pragma once

#include "data/Errors.h"
#include <array>
#include <string>

namespace curvista {

// A placement in percent: of the page window, of the page, or of the page rectangle.
struct LayoutPct {
    float WidthPct = 0, HeightPct = 0, LeftPct = 0, TopPct = 0;
    bool operator==(const LayoutPct&) const = default;
};

// The figure's five title lines, in file order; indexes the title records below. For polar
// figures YAxis is the radial-axis title and XAxis the angle-axis title.
enum TitleLine { TopTitle = 0, LegendTitle = 1, YAxisTitle = 2, XAxisTitle = 3, BottomTitle = 4 };
inline constexpr int kTitleLines = 5;

// A title box of the page window. show: 0 hidden, 1 shown (the bottom title also 2: caption).
struct ScreenTitleBox {
    int show = 0;
    float widthPct = 0, topPct = 0, leftPct = 0, heightPct = 0;
    bool operator==(const ScreenTitleBox&) const = default;
};

// A title on paper. show of the x-axis title: 1 stacked words at x, y; 2 one centred line.
struct PrintTitle {
    int show = 0;
    float xPct = 0, yPct = 0, fontSize = 0;
    std::string fontName;
    bool operator==(const PrintTitle&) const = default;
};

// A title in the plotter file; charWidth in centimetres.
struct PlotterTitle {
    int show = 0;
    float xPct = 0, yPct = 0, charWidth = 0;
    bool operator==(const PlotterTitle&) const = default;
};

// The four polar angle labels "0 DEG" .. "270 DEG", one record per device.
struct PolarNumbersScreen {
    int show = 0;
    float leftOffsetPct = 0, topOffsetPct = 0;
};
struct PolarNumbersPrint {
    int show = 0;
    float fontSize = 0, xOffsetPct = 0, yOffsetPct = 0;
    std::string fontName;
};
struct PolarNumbersPlotter {
    int show = 0;
    float xOffsetPct = 0, charWidth = 0, yOffsetPct = 0;
};

// Display settings of x-y figures (CONFIGW.PLT).
struct PltSettings {
    // Page window: size and position in percent of the screen.
    float pageWidthPct = 0, pageHeightPct = 0;
    int pageCenterX = 0, pageCenterY = 0; // 1: centre the window on that axis
    float pageLeftPct = 0, pageTopPct = 0;
    // The five page-window buttons, percent of the window.
    float btnWidthPct = 0, btnHeightPct = 0, btnLeftPct = 0, btnBottomPct = 0, btnGapPct = 0;
    LayoutPct screenPageLayout; // the frame standing for the page, in the page window
    LayoutPct screenPlotLayout; // the plot picture within the frame
    std::array<ScreenTitleBox, kTitleLines> pltScreenTitle;
    float xLabelScreenGapPct = 0, yLabelScreenGapPct = 0;
    float keyGapPctScreen = 0, keyBoxPctScreen = 0, keyStepPctScreen = 0;

    int pageFrameFlagA = 0; // container box around the printed page
    LayoutPct printerPageLayout, printerPlotLayout;
    std::array<PrintTitle, kTitleLines> pltPrinterTitle;
    float xLabelPrinterFontSize = 0, xLabelPrinterY = 0;
    std::string xLabelPrinterFont;
    float yLabelPrinterFontSize = 0, yLabelPrinterGapPct = 0;
    std::string yLabelPrinterFont;
    float keyTopPctPrinter = 0, keyLeftPctPrinter = 0, keyStepPctPrinter = 0,
          keyFontSizePrinter = 0;
    std::string keyFontName;
    float symbolSize = 0; // symbol half-width, percent of the plot-area width

    int pageFrameFlagB = 0; // container box around the plotter page
    LayoutPct plotterPageLayout, plotterPlotLayout;
    float plotterUnused = 0; // line 87 carries a number nothing reads
    std::array<PlotterTitle, kTitleLines> pltPlotterTitle;
    float xLabelPlotterCharWidth = 0, xLabelPlotterY = 0;
    float yLabelPlotterCharWidth = 0, yLabelPlotterGapPct = 0;
    float keyTopPctPlotter = 0, keyLeftPctPlotter = 0, keyStepPctPlotter = 0,
          keyFontSizePlotter = 0;

    int showBottomXTicks = 0, showTopXTicks = 0, showLeftYTicks = 0, showRightYTicks = 0;
    float xMajorTickLen = 0, xMinorTickLen = 0, yMajorTickLen = 0, yMinorTickLen = 0;
    int xMinorDivs = 0, yMinorDivs = 0;
    float plotterCharAspect = 0, plotterRotation = 0;
    int symbolSkipping = 0; // -1 automatic, 0 every point, n: a symbol after n skipped points
    // 1: sentence case for the y-axis title, the x-axis title and the key texts.
    int titleSentenceCase1 = 0, titleSentenceCase2 = 0, labelSentenceCase = 0;
    bool operator==(const PltSettings&) const = default;
};

// Display settings of polar figures (CONFIGW.POL).
struct PolSettings {
    int polarRadialDivs = 0, polarAngularDivs = 0;
    std::array<ScreenTitleBox, kTitleLines> polScreenTitle; // no bottom title on screen
    ScreenTitleBox polScreenDivLabel;                       // "Radial Division = "
    PolarNumbersScreen polScreenNumbers;
    std::array<PrintTitle, kTitleLines> polPrinterTitle;
    PrintTitle polPrinterDivLabel;
    PolarNumbersPrint polPrinterNumbers;
    std::array<PlotterTitle, kTitleLines> polPlotterTitle;
    PlotterTitle polPlotterDivLabel;
    PolarNumbersPlotter polPlotterNumbers;
};

// Both read the whole fixed layout of their file; a missing or short file throws DataFileError
// naming it.
void ReadPltSettings(const std::string& path, PltSettings& settings);
void ReadPolSettings(const std::string& path, PolSettings& settings);

} // namespace curvista
