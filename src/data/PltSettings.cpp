/*
 * Fills a PltSettings from a layout file where a value is known by its line number and its place
 * on that line, not by a key. ReadPltSettings passes ReadAll to ReadLayoutFile, and ReadAll goes
 * down the file with the cursor: page and screen first, then printer, plotter, ticks and sentence
 * case. The reads share one TextReader, so their order in the code is the order of the file.
 */
#include "data/DisplaySettings.h"
#include "data/LayoutCursor.h"

namespace curvista {

namespace {

// Takes the values from where the reader stands, so the caller places it first. The order is
// fixed: 80, 70, 10, 15 gives LeftPct 10 and TopPct 15.
void Read(TextReader& r, LayoutPct& layout) {
    layout.WidthPct = r.ReadSingle();
    layout.HeightPct = r.ReadSingle();
    layout.LeftPct = r.ReadSingle();
    layout.TopPct = r.ReadSingle();
}

void ReadAll(LayoutCursor& c, PltSettings& s) {
    TextReader& r = c.Line(4);
    s.pageWidthPct = r.ReadSingle();
    s.pageHeightPct = r.ReadSingle();
    s.pageCenterX = r.ReadInteger();
    s.pageCenterY = r.ReadInteger();
    s.pageLeftPct = r.ReadSingle();
    s.pageTopPct = r.ReadSingle();

    c.Line(7);
    s.btnWidthPct = r.ReadSingle();
    s.btnHeightPct = r.ReadSingle();
    s.btnLeftPct = r.ReadSingle();
    s.btnBottomPct = r.ReadSingle();
    s.btnGapPct = r.ReadSingle();

    c.Line(10); // this one line gives the top before the left
    s.screenPageLayout.WidthPct = r.ReadSingle();
    s.screenPageLayout.HeightPct = r.ReadSingle();
    s.screenPageLayout.TopPct = r.ReadSingle();
    s.screenPageLayout.LeftPct = r.ReadSingle();
    Read(c.Line(13), s.screenPlotLayout);

    ReadScreenBox(c.Line(16), false, s.pltScreenTitle[TopTitle]);
    ReadScreenBox(c.Line(19), false, s.pltScreenTitle[LegendTitle]);
    ReadScreenBox(c.Line(22), false, s.pltScreenTitle[BottomTitle]);
    ReadScreenBox(c.Line(25), true, s.pltScreenTitle[YAxisTitle]);
    ReadScreenBox(c.Line(28), true, s.pltScreenTitle[XAxisTitle]);
    s.xLabelScreenGapPct = c.Line(31).ReadSingle();
    s.yLabelScreenGapPct = c.Line(34).ReadSingle();
    c.Line(37);
    s.keyGapPctScreen = r.ReadSingle();
    s.keyBoxPctScreen = r.ReadSingle();
    s.keyStepPctScreen = r.ReadSingle();

    s.pageFrameFlagA = c.Line(41).ReadInteger();
    Read(r, s.printerPageLayout);
    Read(c.Line(44), s.printerPlotLayout);
    // ReadPrintTitle gets the cursor itself and the line a title starts at; the starts are four
    // lines apart.
    ReadPrintTitle(c, 47, false, s.pltPrinterTitle[TopTitle]);
    ReadPrintTitle(c, 51, false, s.pltPrinterTitle[LegendTitle]);
    ReadPrintTitle(c, 55, false, s.pltPrinterTitle[BottomTitle]);
    ReadPrintTitle(c, 59, true, s.pltPrinterTitle[YAxisTitle]);
    ReadPrintTitle(c, 63, true, s.pltPrinterTitle[XAxisTitle]);
    c.Line(67);
    s.xLabelPrinterFontSize = r.ReadSingle();
    s.xLabelPrinterY = r.ReadSingle();
    // ReadLine takes the line as it stands, so a name may hold commas, but quotes or leading
    // blanks become part of it.
    c.Line(68).ReadLine(s.xLabelPrinterFont);
    c.Line(71);
    s.yLabelPrinterFontSize = r.ReadSingle();
    s.yLabelPrinterGapPct = r.ReadSingle();
    c.Line(72).ReadLine(s.yLabelPrinterFont);
    c.Line(75);
    s.keyTopPctPrinter = r.ReadSingle();
    s.keyLeftPctPrinter = r.ReadSingle();
    s.keyStepPctPrinter = r.ReadSingle();
    s.keyFontSizePrinter = r.ReadSingle();
    c.Line(76).ReadLine(s.keyFontName);
    s.symbolSize = c.Line(79).ReadSingle();

    s.pageFrameFlagB = c.Line(82).ReadInteger();
    Read(r, s.plotterPageLayout);
    Read(c.Line(85), s.plotterPlotLayout);
    // The value is still parsed, so an item here that is not a number fails the read.
    s.plotterUnused = c.Line(87).ReadSingle();
    ReadPlotterTitle(c.Line(90), false, s.pltPlotterTitle[TopTitle]);
    ReadPlotterTitle(c.Line(93), false, s.pltPlotterTitle[LegendTitle]);
    ReadPlotterTitle(c.Line(96), false, s.pltPlotterTitle[BottomTitle]);
    ReadPlotterTitle(c.Line(99), true, s.pltPlotterTitle[YAxisTitle]);
    ReadPlotterTitle(c.Line(102), true, s.pltPlotterTitle[XAxisTitle]);
    c.Line(105);
    s.xLabelPlotterCharWidth = r.ReadSingle();
    s.xLabelPlotterY = r.ReadSingle();
    c.Line(108);
    s.yLabelPlotterCharWidth = r.ReadSingle();
    s.yLabelPlotterGapPct = r.ReadSingle();
    c.Line(111);
    s.keyTopPctPlotter = r.ReadSingle();
    s.keyLeftPctPlotter = r.ReadSingle();
    s.keyStepPctPlotter = r.ReadSingle();
    s.keyFontSizePlotter = r.ReadSingle();

    c.Line(115);
    s.showBottomXTicks = r.ReadInteger();
    s.showTopXTicks = r.ReadInteger();
    s.showLeftYTicks = r.ReadInteger();
    s.showRightYTicks = r.ReadInteger();
    c.Line(118);
    s.xMajorTickLen = r.ReadSingle();
    s.xMinorTickLen = r.ReadSingle();
    s.yMajorTickLen = r.ReadSingle();
    s.yMinorTickLen = r.ReadSingle();
    s.xMinorDivs = r.ReadShort();
    s.yMinorDivs = r.ReadShort();
    c.Line(121);
    s.plotterCharAspect = r.ReadSingle();
    s.plotterRotation = r.ReadSingle();
    s.symbolSkipping = c.Line(123).ReadInteger();
    c.Line(126);
    s.titleSentenceCase1 = r.ReadInteger();
    s.titleSentenceCase2 = r.ReadInteger();
    s.labelSentenceCase = r.ReadInteger();
}

} // namespace

void ReadPltSettings(const std::string& path, PltSettings& settings) {
    PltSettings read;
    ReadLayoutFile(path, [&](LayoutCursor& cursor) { ReadAll(cursor, read); });
    // Reached only when ReadLayoutFile returns, so an exception out of it leaves settings as it
    // was.
    settings = std::move(read);
}

} // namespace curvista
