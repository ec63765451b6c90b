/*
 * Turns pointer positions into data values and finds the data point drawn nearest to one.
 * Positions are percentages measured from the low ends of the axis window. A NearPoint found by
 * NearestPoint can be handed to PointPercent for its place on the plot and to PointText for its
 * values. Polar points are stored as radius and angle, so they go through InPlane before they are
 * compared with the window. Nothing is kept between calls.
 */
#include "ui/Readout.h"

#include "data/NumberLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace curvista {

namespace {

// Decimals that show a tenth of the step: a step of 2 gives 1, of 0.05 gives 3.
int Decimals(float step) {
    if (!(step > 0) || !std::isfinite(step)) return 3;
    // A step of 500 gives log10(50), floored to 1 and negated to -1, which the clamp lifts to 0
    // decimals.
    const double d = -std::floor(std::log10(static_cast<double>(step) / 10));
    return static_cast<int>(std::clamp(d, 0.0, 12.0));
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A point of the file in the plane of the axis window: a polar point's radius and angle in
// degrees as x and y.
void InPlane(bool polar, double& x, double& y) {
    if (!polar) return;
    const double a = y / 57.296;
    // y goes first, because x still holds the radius here and the next line overwrites it.
    y = x * std::sin(a);
    x = x * std::cos(a);
}

} // namespace

std::string PointerReadout(const AxisWindow& w, bool polar, double xPct, double yPct) {
    const double x = DataX(w, xPct), y = DataY(w, yPct);
    if (!polar)
        return "x = " + Fixed(x, Decimals(w.xStep)) + "   y = " + Fixed(y, Decimals(w.yStep));
    double angle = std::atan2(y, x) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180; adding 360 turns -90 into 270.
    if (angle < 0) angle += 360;
    return "r = " + Fixed(std::hypot(x, y), Decimals(w.xStep)) + "   angle = " + Fixed(angle, 1) +
           "\xC2\xB0";
}

std::optional<NearPoint> NearestPoint(const LoadedFigure& figure, const AxisWindow& w, bool polar,
                                      double xPct, double yPct, double width, double height,
                                      double reach) {
    const double xSpan = static_cast<double>(w.xHigh) - w.xLow;
    const double ySpan = static_cast<double>(w.yHigh) - w.yLow;
    if (!(xSpan != 0) || !(ySpan != 0)) return std::nullopt;
    // Pixels per data unit; the search compares squared pixel distances.
    const double kx = width / xSpan, ky = height / ySpan;
    // With a window of 0 to 10 on 500 pixels, kx is 50: a point at 4 lies at 200 and the pointer
    // at 42 percent at 210, so dx is -10.
    const double px = xPct / 100 * width, py = yPct / 100 * height;
    std::optional<NearPoint> best;
    double bestDistance = reach * reach;
    for (int l = 1; l <= figure.lineCount; ++l) {
        const auto xs = figure.LineX(l), ys = figure.LineY(l);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            double x = xs[i], y = ys[i];
            InPlane(polar, x, y);
            const double dx = (x - w.xLow) * kx - px, dy = (y - w.yLow) * ky - py;
            const double distance = dx * dx + dy * dy;
            // Starting from reach squared makes the limit inclusive; on equal distances the later
            // point wins, and a NaN distance fails the test.
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = NearPoint{l, static_cast<int>(i) + 1};
            }
        }
    }
    return best;
}

// Needs a window whose spans are not zero, such as one in which NearestPoint found the point.
PlotPercent PointPercent(const LoadedFigure& figure, const AxisWindow& w, bool polar,
                         const NearPoint& near) {
    double x = figure.ptX(near.point, near.line), y = figure.ptY(near.point, near.line);
    InPlane(polar, x, y);
    return {(x - w.xLow) / (static_cast<double>(w.xHigh) - w.xLow) * 100,
            (y - w.yLow) / (static_cast<double>(w.yHigh) - w.yLow) * 100};
}

std::string PointText(const LoadedFigure& figure, const NearPoint& near, const std::string& key,
                      bool polar) {
    // The stored values are shown without InPlane, so a polar point reads as radius and angle.
    const float x = figure.ptX(near.point, near.line), y = figure.ptY(near.point, near.line);
    std::string text = "Line " + std::to_string(near.line);
    if (!key.empty()) text += " (" + key + ")";
    text += ", point " + std::to_string(near.point) + ": ";
    if (polar) return text + "r = " + ShortestText(x) + ", angle = " + ShortestText(y) + "\xC2\xB0";
    return text + "x = " + ShortestText(x) + ", y = " + ShortestText(y);
}

double DataX(const AxisWindow& w, double xPct) {
    // Percentages outside 0 to 100 carry on past the window's ends; with xLow 10 and xHigh 20, 25
    // percent gives 12.5.
    return w.xLow + xPct / 100 * (static_cast<double>(w.xHigh) - w.xLow);
}

double DataY(const AxisWindow& w, double yPct) {
    return w.yLow + yPct / 100 * (static_cast<double>(w.yHigh) - w.yLow);
}

} // namespace curvista
