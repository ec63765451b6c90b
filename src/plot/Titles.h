#pragma once

#include "plot/FigureContext.h"

#include <array>

namespace curvista {

// The five titles: title boxes around the plot area on the screen, page text on paper and in
// the plotter file, each shown as its device's setting says. The polar form places the boxes
// around the square grid, has no bottom box on screen, and writes the radial-axis title on
// the plotter as one horizontal line.
void DrawTitles(FigureContext& f);
void DrawPolarTitles(FigureContext& f);

// The same laid out by each device from its own settings (the x-y or the polar ones).
void ScreenTitles(FigureContext& f, const std::array<ScreenTitleBox, kTitleLines>& boxes,
                  bool polar);
void PaperTitles(FigureContext& f, const std::array<PrintTitle, kTitleLines>& titles);
void PlotterTitles(FigureContext& f, const std::array<PlotterTitle, kTitleLines>& titles,
                   bool polar);

} // namespace curvista
