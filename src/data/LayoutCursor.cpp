/*
 * Fills title records in the order their items stand in the file, and runs whole configuration
 * readers with read failures turned into user errors.
 */
#include "data/LayoutCursor.h"

namespace curvista {

void ReadScreenBox(TextReader& r, bool hasLeft, ScreenTitleBox& box) {
    box.show = r.ReadInteger();
    box.widthPct = r.ReadSingle();
    box.topPct = r.ReadSingle();
    // Without this item leftPct keeps the caller's value, and the next number on the line is the
    // height.
    if (hasLeft) box.leftPct = r.ReadSingle();
    box.heightPct = r.ReadSingle();
}

void ReadPrintTitle(LayoutCursor& c, int line, bool hasX, PrintTitle& title) {
    TextReader& r = c.Line(line);
    title.show = r.ReadInteger();
    if (hasX) title.xPct = r.ReadSingle();
    title.yPct = r.ReadSingle();
    title.fontSize = r.ReadSingle();
    // The cursor already stands at line + 1, so this skips nothing.
    c.Line(line + 1).ReadLine(title.fontName);
}

void ReadPlotterTitle(TextReader& r, bool hasX, PlotterTitle& title) {
    title.show = r.ReadInteger();
    if (hasX) title.xPct = r.ReadSingle();
    title.yPct = r.ReadSingle();
    title.charWidth = r.ReadSingle();
}

void ReadLayoutFile(const std::string& path, const std::function<void(LayoutCursor&)>& read) {
    try {
        TextReader reader(path);
        LayoutCursor cursor(reader);
        read(cursor);
    } catch (const ReadError& error) {
        throw UserError(error);
    }
}

} // namespace curvista
