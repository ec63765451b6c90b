#pragma once

#include "data/DisplaySettings.h"
#include "plot/AxisWindow.h"
#include "plot/DrawContext.h"

namespace curvista {

// The numbers of the major divisions beside the plot area of an x-y figure: on the screen in
// the axis-label controls, on paper and in the plotter file as page text. Label i is label
// i - 1 plus the step, summed in single precision.
void DrawAxisNumbers(const AxisWindow& w, DrawContext& c);

// The polar labels: "0 DEG" .. "270 DEG" around the grid and "Radial Division = " with the
// size of one radial division.
void DrawPolarAxisNumbers(float xStep, const PolSettings& pol, DrawContext& c);

// The same laid out by each device: the page window's labels, page text on paper (measured in
// the printer's fonts) and in the plotter file (measured in character widths).
void ScreenAxisNumbers(const AxisWindow& w, DrawContext& c);
void PaperAxisNumbers(const AxisWindow& w, DrawContext& c);
void PlotterAxisNumbers(const AxisWindow& w, DrawContext& c);
void ScreenPolarNumbers(const std::string& divisionText, const PolSettings& pol, DrawContext& c);
void PaperPolarNumbers(const std::string& divisionText, const PolSettings& pol, DrawContext& c);
void PlotterPolarNumbers(const std::string& divisionText, const PolSettings& pol, DrawContext& c);

} // namespace curvista
