#pragma once

#include "data/DisplaySettings.h"
#include "plot/FigureLayout.h"

#include <vector>

namespace curvista {

// The major and minor divisions of both axes as tick marks from the sides whose flags are set,
// bottom, right, top and left in turn; ticks as long as the plot area make a closed grid.
// Counts below 1 give nothing on that axis; counts beyond the marks an axis can show give the
// major ticks only, or none (MarksOnAxis).
std::vector<PlotSegment> LayOutTicks(int nx, int ny, const PltSettings& s);

} // namespace curvista
