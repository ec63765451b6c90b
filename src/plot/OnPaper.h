#pragma once

#include "data/DisplaySettings.h"
#include "plot/FigureLayout.h"
#include "render/DeviceRect.h"
#include "render/PageGeometry.h"

#include <algorithm>

namespace curvista {

// The page and the plot area of a figure on a sheet of paper (the printer's, on which the
// plotter lays out its page too), in twips with y up.
inline void PlaceOnPaper(FigureLayout& layout, double paperWidth, double paperHeight,
                         const LayoutPct& page, const LayoutPct& plot, bool square) {
    layout.page = PageOnPaper(paperWidth, paperHeight, page);
    layout.plot = PlotOnPage(layout.page, plot, square);
    layout.plotWidth = layout.plot.Width;
    layout.plotHeight = layout.plot.Height;
}

// The cell of a print-all page that the figure drawn slot-th on it fills (0: the top one),
// made from the page layout of the settings and the plot file's figure count (dummies
// counted): of two figures each has the page's width and 40 % of the paper's height, one above
// the other; of three or more each is 40 % x 20 % of the paper, in one column.
inline LayoutPct PrintAllCell(const LayoutPct& page, int figures, int slot) {
    LayoutPct cell = page;
    float step = 0;
    if (figures == 2) {
        cell.HeightPct = 40;
        step = 45;
    } else if (figures >= 3) {
        cell.WidthPct = 40;
        cell.LeftPct = 25;
        cell.HeightPct = 20;
        step = 22;
    }
    cell.TopPct -= static_cast<float>(slot) * step;
    return cell;
}

// What the printer's font sizes are multiplied by for a figure in a cell instead of on the
// page: the cell's width or height against the page's, whichever is smaller. Texts are placed
// in percent of the page or the plot area, so the distances between them shrink with the cell
// in each direction, and texts shrunk at least as much keep apart and inside as on the page.
// Never more than 1, and 1 when the page itself has no size to compare with.
inline float CellFontScale(const LayoutPct& page, const LayoutPct& cell) {
    if (!(page.WidthPct > 0 && page.HeightPct > 0)) return 1;
    return std::min({1.0f, cell.WidthPct / page.WidthPct, cell.HeightPct / page.HeightPct});
}

// Where a point of the page's device units lies in percent of the page (x to the right, y up).
inline double PagePctX(double x, const DeviceRect& page) {
    return 100 * (x - page.Left) / page.Width;
}
inline double PagePctY(double y, const DeviceRect& page) {
    return 100 * (y - (page.Top - page.Height)) / page.Height;
}

// The left edge of x number i of an axis of divisions under the plot area p: the first starts
// at the left edge, the last ends at the right edge, the others are centred on their division.
inline double XNumberLeft(int i, int divisions, const DeviceRect& p, double width) {
    if (i == 0) return p.Left;
    if (i == divisions) return p.Left + p.Width - width;
    return p.Left + i * (p.Width / divisions) - width / 2;
}

} // namespace curvista
