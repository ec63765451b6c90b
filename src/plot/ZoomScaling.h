#pragma once

#include "data/GraphicsDefaults.h"
#include "plot/AxisWindow.h"

#include <optional>

namespace curvista {

// What a zoomed view asks to show, in the data units of the figure's axes: the x and y ranges
// of an x-y figure, each low at the left or bottom edge (an axis drawn from high to low keeps
// its direction), or the radius of a polar figure in xHigh.
struct ZoomRequest {
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
};

// The request a drawn window answers.
ZoomRequest RequestOf(const AxisWindow& window);

// The request scaled about the point (x, y) by the factors (below 1 zooms in).
ZoomRequest ZoomedAbout(const ZoomRequest& request, double x, double y, double xFactor,
                        double yFactor);

// The scaling of the block (IFAUTO 0 and fixed limits, without the block's rows) that shows the
// request as the automatic scaling shows data spanning it: an x-y axis from the largest multiple of
// a step of 10^n or 2 x 10^n at or below its low end, in 1 to 6 divisions, its limits the singles
// nearest to the decimal multiples of the step; a polar figure with the smallest radius 10^n or 5 x
// 10^n at or above the one asked for. Nothing when such a window could not be drawn, or when an
// axis would span less than a hundred-thousandth of its distance from zero, beyond which single
// precision no longer tells the divisions apart.
std::optional<GrfFigure> ZoomScaling(const GrfFigure& block, const ZoomRequest& request,
                                     int polarRadialDivs);

// The scaling of the block with the fixed limits of the drawn x-y window moved by whole major
// steps, with its divisions (a pan keeps the numbers on the divisions); nothing when that
// window could not be drawn.
std::optional<GrfFigure> ShiftedScaling(const GrfFigure& block, const AxisWindow& window,
                                        int xSteps, int ySteps);

} // namespace curvista
