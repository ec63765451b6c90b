/*
 * Fills a PolSettings from a layout file by line number and by place on the line. ReadAll takes
 * the grid divisions, then the screen, printer and plotter records, moving one shared reader down
 * the file. ReadPolSettings collects the values in a local object and hands them over at the end.
 */
#include "data/DisplaySettings.h"
#include "data/LayoutCursor.h"

namespace curvista {

namespace {

void ReadAll(LayoutCursor& c, PolSettings& s) {
    TextReader& r = c.Line(3);
    s.polarRadialDivs = r.ReadShort();
    s.polarAngularDivs = r.ReadShort();

    // The screen has four title records and none for BottomTitle, so that entry keeps what a new
    // PolSettings holds.
    ReadScreenBox(c.Line(7), true, s.polScreenTitle[TopTitle]);
    ReadScreenBox(c.Line(10), true, s.polScreenTitle[LegendTitle]);
    ReadScreenBox(c.Line(13), true, s.polScreenTitle[YAxisTitle]);
    ReadScreenBox(c.Line(16), false, s.polScreenTitle[XAxisTitle]);
    c.Line(19); // this record gives the left before the top
    s.polScreenDivLabel.show = r.ReadInteger();
    s.polScreenDivLabel.widthPct = r.ReadSingle();
    s.polScreenDivLabel.leftPct = r.ReadSingle();
    s.polScreenDivLabel.topPct = r.ReadSingle();
    // The height comes last, after the position, so these reads cannot be put in the usual width,
    // height order.
    s.polScreenDivLabel.heightPct = r.ReadSingle();
    c.Line(22);
    s.polScreenNumbers.show = r.ReadInteger();
    s.polScreenNumbers.leftOffsetPct = r.ReadSingle();
    s.polScreenNumbers.topOffsetPct = r.ReadSingle();

    ReadPrintTitle(c, 26, false, s.polPrinterTitle[TopTitle]);
    ReadPrintTitle(c, 30, false, s.polPrinterTitle[LegendTitle]);
    ReadPrintTitle(c, 34, false, s.polPrinterTitle[BottomTitle]);
    ReadPrintTitle(c, 38, true, s.polPrinterTitle[YAxisTitle]);
    ReadPrintTitle(c, 42, true, s.polPrinterTitle[XAxisTitle]);
    c.Line(46);
    s.polPrinterDivLabel.show = r.ReadInteger();
    s.polPrinterDivLabel.fontSize = r.ReadSingle();
    s.polPrinterDivLabel.xPct = r.ReadSingle();
    s.polPrinterDivLabel.yPct = r.ReadSingle();
    // ReadText takes one item: Times, Bold gives Times, while "Times, Bold" in quotes gives the
    // whole name without them.
    c.Line(47).ReadText(s.polPrinterDivLabel.fontName);
    c.Line(50);
    s.polPrinterNumbers.show = r.ReadInteger();
    s.polPrinterNumbers.fontSize = r.ReadSingle();
    s.polPrinterNumbers.xOffsetPct = r.ReadSingle();
    s.polPrinterNumbers.yOffsetPct = r.ReadSingle();
    c.Line(51).ReadText(s.polPrinterNumbers.fontName);

    ReadPlotterTitle(c.Line(55), false, s.polPlotterTitle[TopTitle]);
    ReadPlotterTitle(c.Line(58), false, s.polPlotterTitle[LegendTitle]);
    ReadPlotterTitle(c.Line(61), false, s.polPlotterTitle[BottomTitle]);
    ReadPlotterTitle(c.Line(64), true, s.polPlotterTitle[YAxisTitle]);
    ReadPlotterTitle(c.Line(67), true, s.polPlotterTitle[XAxisTitle]);
    // On the plotter the division label has the record form of a title, unlike its screen and
    // printer records.
    ReadPlotterTitle(c.Line(70), true, s.polPlotterDivLabel);
    c.Line(73);
    s.polPlotterNumbers.show = r.ReadInteger();
    s.polPlotterNumbers.xOffsetPct = r.ReadSingle();
    // The character width stands between the two offsets; in the printer record the font size
    // precedes both.
    s.polPlotterNumbers.charWidth = r.ReadSingle();
    s.polPlotterNumbers.yOffsetPct = r.ReadSingle();
}

} // namespace

void ReadPolSettings(const std::string& path, PolSettings& settings) {
    PolSettings read;
    ReadLayoutFile(path, [&](LayoutCursor& cursor) { ReadAll(cursor, read); });
    // Values taken before a failure are lost with read, so settings is not left half filled.
    settings = std::move(read);
}

} // namespace curvista
