#pragma once

namespace curvista {

// The width of another run's lines and symbols beneath a figure whose own lines are lineWidth
// units wide, on a device of unitsPerInch: half as wide, so that the figure's own lines stand
// out over them, but never thinner than a clear hairline on the device, a unit (a pixel) or a
// 300th of an inch, whichever is wider; a line no wider than that stays as it is.
double MutedLineWidth(double lineWidth, double unitsPerInch);

} // namespace curvista
