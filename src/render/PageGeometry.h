#pragma once

#include "data/DisplaySettings.h"
#include "render/DeviceRect.h"

namespace curvista {

// The page and plot-area rectangles of paper and plotter, in twips with y up.

// A page laid out on paper by percentages of it.
DeviceRect PageOnPaper(double paperWidth, double paperHeight, const LayoutPct& l);
// The plot area inside a page; a polar figure's is square, at most 0.9 of the page's width.
DeviceRect PlotOnPage(const DeviceRect& page, const LayoutPct& l, bool polar);

struct PagePoint {
    double x, y;
};
// A point given in percent of a rectangle.
inline PagePoint OnRect(const DeviceRect& r, float x, float y) {
    return {r.Left + x / 100.0 * r.Width, (r.Top - r.Height) + y / 100.0 * r.Height};
}

} // namespace curvista
