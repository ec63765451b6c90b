#pragma once

#include "render/DrawContext.h"

namespace curvista {

// Sets the page of the figure: the frame control on the screen; the printer's user scale
// (twips, y up) and printerPage; the plotter's scaling command and plotterPage.
void SetupPage(DrawContext& c);
// Sets the plot area inside the page: the plot picture on the screen (cleared, scale 0..100
// with y up), printerPlot, plotterPlot. A polar figure gets a square area.
void SetupPlotArea(DrawContext& c);

} // namespace curvista
