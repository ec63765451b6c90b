#pragma once

#include "data/GraphicsDefaults.h"
#include "data/Messages.h"
#include "data/PlotFile.h"
#include "plot/AxisWindow.h"

#include <optional>
#include <string>

namespace curvista {

// The smallest and largest x and y of all points of a figure (radius and angle when polar).
struct DataExtents {
    float dataXMin = 0, dataXMax = 0, dataYMin = 0, dataYMax = 0;
};

// Starts from point 1 of line 1, which reads 0 when that line has no points.
DataExtents FindDataExtents(const LoadedFigure& figure);
// The same, widened to the points of the first alsoLines lines of also (another figure drawn in
// the same window) when it is given.
DataExtents FindDataExtents(const LoadedFigure& figure, const LoadedFigure* also, int alsoLines);

enum class ScaleResult {
    Scaled,
    Overflow,   // the range could not be normalised; the warning has been shown
    OutOfRange, // data too far from zero for the step, or a window past the single range
};

// One automatically scaled axis; low, high, step and divs are 0 unless result is Scaled.
struct AxisScale {
    ScaleResult result = ScaleResult::Scaled;
    float low = 0, high = 0, step = 0;
    int divs = 0;
};

// A step of 10^n or 2 x 10^n and 1 to 6 divisions from the largest multiple of the step not
// above dataMin. OutOfRange when dataMin / step does not fit 32 bits or the window would leave
// the single range.
AxisScale AutoScaleAxis(float dataMin, float dataMax, Messages& messages);

// The smallest 10^n or 5 x 10^n above rMax. A negative rMin is reported and its magnitude
// replaces rMax when larger. Nothing when rMax is 0 or below after that (it has no logarithm)
// or the result leaves the single range.
std::optional<float> AutoScaleRadius(float rMin, float& rMax, Messages& messages);

// Sets the window of the figure from its IFAUTO mode: fixed limits from grf, or scaled from
// the data; grf.grfPolar 0 is an x-y figure, any other value polar. The window starts from
// zero and keeps what could be settled (the modify dialog shows it); the result is "" when it
// may be used, else why not ("the x axis has 0 major divisions"). When it is not, the driver
// draws frame and titles but no data, grid or labels, so nothing is ever placed by dividing by
// a zero width. No usable window:
// - an invalid IFAUTO value or a normalisation overflow (each with its warning);
// - a fixed axis with a division count of 0 or below (its step is left 0, not divided by 0);
// - an automatic polar figure whose largest radius is 0 or below after the correction;
// - polarRadialDivs below 1, or so large that twice it is no int;
// - any limit or step not finite, or an axis whose width is 0 or vanishes in single precision
//   when divided by 100 (the driver's units per percent).
// An automatic axis the single range cannot hold (OutOfRange, or a window too narrow to use)
// takes the fixed limits and division count of grf instead, which must be usable themselves,
// with a warning naming figureNumber and the axis.
// With also, the data are those of figure and of the first alsoLines lines of also.
std::string ChooseAxisWindow(const LoadedFigure& figure, const GrfFigure& grf, int polarRadialDivs,
                             int figureNumber, Messages& messages, AxisWindow& window,
                             const LoadedFigure* also = nullptr, int alsoLines = 0);

} // namespace curvista
