#pragma once

#include "plot/FigureLayout.h"

namespace curvista {

// The polar grid: a centre cross, one circle per radial division out to radius 50 (the edges
// of the square plot area) and one spoke per angular division from the innermost circle
// outwards. Division counts below 1 give nothing; circles or spokes beyond the marks an axis
// can show (MarksOnAxis) are left out.
PolarGridLayout LayOutPolarGrid(int radialDivs, int angularDivs);

} // namespace curvista
