#pragma once

#include "plot/DrawContext.h"

namespace curvista {

// The polar grid: a centre cross, one circle per radial division out to radius 50 (the edges
// of the square plot area) and one spoke per angular division from the innermost circle
// outwards, in colour 0 and the current pen style. Division counts below 1 draw nothing;
// circles or spokes beyond the marks an axis can show (MarksOnAxis) are left out.
void DrawPolarGrid(int radialDivs, int angularDivs, DrawContext& c);

} // namespace curvista
