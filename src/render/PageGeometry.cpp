/*
 * Turns layout percentages into rectangles: a page from the paper's size, a plot from a page.
 */
#include "render/PageGeometry.h"

namespace curvista {

DeviceRect PageOnPaper(double paperWidth, double paperHeight, const LayoutPct& l) {
    return {paperWidth * l.WidthPct / 100, paperHeight * l.HeightPct / 100,
            paperWidth * l.LeftPct / 100, paperHeight * l.TopPct / 100};
}

DeviceRect PlotOnPage(const DeviceRect& p, const LayoutPct& l, bool polar) {
    DeviceRect plot;
    // TopPct counts down from the page's top here, but up from zero in PageOnPaper.
    plot.Top = p.Top - p.Height * l.TopPct / 100;
    plot.Height = p.Height * l.HeightPct / 100;
    if (!polar) {
        plot.Width = p.Width * l.WidthPct / 100;
        plot.Left = p.Left + p.Width * l.LeftPct / 100;
        return plot;
    }
    // On a page 100 wide, a height of 120 becomes 90, leaving 5 each side.
    if (plot.Height > 0.9 * p.Width) plot.Height = 0.9 * p.Width;
    plot.Width = plot.Height;
    plot.Left = p.Left + (p.Width - plot.Width) / 2;
    return plot;
}

} // namespace curvista
