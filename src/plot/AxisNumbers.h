#pragma once

#include "data/DisplaySettings.h"
#include "plot/AxisWindow.h"
#include "render/DrawContext.h"

namespace curvista {

// The numbers of the major divisions beside the plot area of an x-y figure: on the screen in
// the axis-label controls, on paper and in the plotter file as page text. Label i is label
// i - 1 plus the step, summed in single precision.
void DrawAxisNumbers(const AxisWindow& w, DrawContext& c);

// The polar labels: "0 DEG" .. "270 DEG" around the grid and "Radial Division = " with the
// size of one radial division.
void DrawPolarAxisNumbers(float xStep, const PolSettings& pol, DrawContext& c);

} // namespace curvista
