#pragma once

#include "data/DisplaySettings.h"
#include "data/Errors.h"
#include "data/TextReader.h"

#include <functional>

namespace curvista {

// Walks a fixed-layout file: Line(n) skips the comment lines up to value line n by count, one
// whole-line read each, as the layouts are defined.
class LayoutCursor {
public:
    explicit LayoutCursor(TextReader& reader) : reader_(reader) {}

    TextReader& Line(int n) {
        reader_.SkipLines(n - next_);
        next_ = n + 1;
        return reader_;
    }

private:
    TextReader& reader_;
    int next_ = 1;
};

// Title records as the configuration layouts give them. A box or title with hasX false (the
// centred ones) has no left or x item on its line.
void ReadScreenBox(TextReader& r, bool hasLeft, ScreenTitleBox& box);
// A printer title: its values on line, its font name on the next line, read whole.
void ReadPrintTitle(LayoutCursor& c, int line, bool hasX, PrintTitle& title);
void ReadPlotterTitle(TextReader& r, bool hasX, PlotterTitle& title);

// Runs a configuration reader: every read failure becomes the run-time error message naming
// the file.
void ReadLayoutFile(const std::string& path, const std::function<void(LayoutCursor&)>& read);

} // namespace curvista
