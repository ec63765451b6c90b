#pragma once

#include "plot/AxisGeometry.h"
#include "plot/AxisWindow.h"
#include "plot/FigureContext.h"

#include <string>

namespace curvista {

// How much of a figure a drawing shows; what is not Whole is a failure of the request to draw
// it, and message names the figure and the reason for the caller to show.
enum class Drawn { Whole, WithoutData, Nothing };
struct DrawResult {
    Drawn drawn = Drawn::Whole;
    std::string message;
    // The axis window the figure was drawn in (a polar figure's is -R .. R); the data were
    // drawn in it when drawn is Whole.
    AxisWindow window;
    bool polar = false;
};

// Draws the figure on its device: page and plot area, frame or polar grid, the axis window
// (fixed or scaled from the data), ticks, axis numbers, titles, every data line segment by
// segment with its pen style and symbols (clipped to the plot area on paper and plotter), and
// the symbol key. A figure without a usable window
// gets its frame and titles only; one without a block in the graphics defaults is not drawn
// at all and touches no device. Ticks, grid marks or numbers beyond what an axis can show are
// left out with a warning.
DrawResult DrawFigure(FigureContext& f);

} // namespace curvista
