#pragma once

#include "plot/FigureContext.h"

namespace curvista {

// The five titles: title boxes around the plot area on the screen, page text on paper and in
// the plotter file, each shown as its device's setting says. The polar form places the boxes
// around the square grid, has no bottom box on screen, and writes the radial-axis title on
// the plotter as one horizontal line.
void DrawTitles(FigureContext& f);
void DrawPolarTitles(FigureContext& f);

} // namespace curvista
