#pragma once

#include "plot/DrawContext.h"

namespace curvista {

// The major and minor divisions of both axes as tick marks from the sides whose flags are set;
// ticks as long as the plot area make a closed grid. Drawn in the current pen style. Counts
// below 1 draw nothing on that axis; counts beyond the marks an axis can show draw the major
// ticks only, or none (MarksOnAxis).
void DrawTicks(int nx, int ny, DrawContext& c);

} // namespace curvista
