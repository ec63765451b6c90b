#include "plot/ZoomScaling.h"

#include "plot/AxisScaling.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace curvista {

namespace {

// The finest axis a zoom makes: its width against its distance from zero.
constexpr double kFinestWidth = 1e-5;

bool FineEnough(float low, float high) {
    const double width = std::abs(static_cast<double>(high) - low);
    return width >= kFinestWidth * std::max(std::abs(double(low)), std::abs(double(high)));
}

// One x-y axis from low (the left or bottom edge) to high. The automatic scaling chooses the
// step and the divisions; the limits are whole multiples of the step as products, the singles
// nearest to the decimal values (0.8 where repeated additions of 0.1 give 0.8000001), so the
// modify dialog shows them as a user would type them. Scaling a zoom asks for is tried, never
// reported: a zoom that cannot be drawn is not made.
bool NiceAxis(double low, double high, float& min, float& max, int& major) {
    Unheard unheard;
    const bool reversed = low > high;
    if (reversed) std::swap(low, high);
    const AxisScale axis =
        AutoScaleAxis(static_cast<float>(low), static_cast<float>(high), unheard);
    if (axis.result != ScaleResult::Scaled) return false;
    const double step = axis.step, first = std::nearbyint(axis.low / step);
    const auto from = static_cast<float>(first * step);
    const auto to = static_cast<float>((first + axis.divs) * step);
    if (!std::isfinite(from) || !std::isfinite(to) || !FineEnough(from, to)) return false;
    min = reversed ? to : from;
    max = reversed ? from : to;
    major = axis.divs;
    return true;
}

// The block's scaling fixed, without its rows: the lines keep the figure's own.
GrfFigure ScalingOf(const GrfFigure& block) {
    GrfFigure scaling;
    scaling.grfPolar = block.grfPolar;
    scaling.grfLineCount = block.grfLineCount;
    return scaling;
}

// The scaling when the drawing can use its window (the checks the drawing makes).
std::optional<GrfFigure> Drawable(const GrfFigure& scaling, int polarRadialDivs) {
    Unheard unheard;
    AxisWindow window;
    if (!ChooseAxisWindow(LoadedFigure{}, scaling, polarRadialDivs, 0, unheard, window).empty())
        return std::nullopt;
    return scaling;
}

} // namespace

ZoomRequest RequestOf(const AxisWindow& w) {
    return {w.xLow, w.xHigh, w.yLow, w.yHigh};
}

ZoomRequest ZoomedAbout(const ZoomRequest& r, double x, double y, double xFactor, double yFactor) {
    return {x + (r.xLow - x) * xFactor, x + (r.xHigh - x) * xFactor, y + (r.yLow - y) * yFactor,
            y + (r.yHigh - y) * yFactor};
}

std::optional<GrfFigure> ZoomScaling(const GrfFigure& block, const ZoomRequest& request,
                                     int polarRadialDivs) {
    GrfFigure zoomed = ScalingOf(block);
    if (block.grfPolar != 0) {
        Unheard unheard;
        // A radius asked for that is itself 10^n or 5 x 10^n is kept, not the next one above.
        float asked = static_cast<float>(std::abs(request.xHigh) * (1 - 1e-4));
        const std::optional<float> radius = AutoScaleRadius(0, asked, unheard);
        if (!radius || !FineEnough(-*radius, *radius)) return std::nullopt;
        zoomed.grfXMax = *radius;
    } else if (!NiceAxis(request.xLow, request.xHigh, zoomed.grfXMin, zoomed.grfXMax,
                         zoomed.grfXMajor) ||
               !NiceAxis(request.yLow, request.yHigh, zoomed.grfYMin, zoomed.grfYMax,
                         zoomed.grfYMajor)) {
        return std::nullopt;
    }
    return Drawable(zoomed, polarRadialDivs);
}

std::optional<GrfFigure> ShiftedScaling(const GrfFigure& block, const AxisWindow& w, int xSteps,
                                        int ySteps) {
    GrfFigure shifted = ScalingOf(block);
    const double dx = double(xSteps) * w.xStep, dy = double(ySteps) * w.yStep;
    shifted.grfXMin = static_cast<float>(w.xLow + dx);
    shifted.grfXMax = static_cast<float>(w.xHigh + dx);
    shifted.grfXMajor = w.xDivs;
    shifted.grfYMin = static_cast<float>(w.yLow + dy);
    shifted.grfYMax = static_cast<float>(w.yHigh + dy);
    shifted.grfYMajor = w.yDivs;
    return Drawable(shifted, 1);
}

} // namespace curvista
