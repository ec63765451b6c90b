#pragma once

#include "plot/AxisGeometry.h"
#include "plot/FigureContext.h"

namespace curvista {

// Draws the figure on its device: page and plot area, frame or polar grid, the axis window
// (fixed or scaled from the data), ticks, axis numbers, titles, every data line segment by
// segment with its pen style and symbols (clipped to the plot area on paper and plotter), and
// the symbol key. The window is kept for the modify dialog. A figure without a usable window
// gets its frame and titles only; one without a block in the graphics defaults is not drawn
// and a message names it.
void DrawFigure(FigureContext& f, KeptAxisWindow& kept);

} // namespace curvista
