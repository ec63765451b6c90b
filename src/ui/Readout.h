#pragma once

#include "data/PlotFile.h"
#include "plot/AxisWindow.h"

#include <optional>
#include <string>

namespace curvista {

// Values read off a drawn figure: where the pointer is in data units, and the data point
// nearest to it. Positions are in percent of the plot area (x to the right, y up), as the
// drawing places them.

// "x = 12.25   y = 3.5" for an x-y figure, "r = 5.2   angle = 45.0°" for a polar one, with the
// decimals the axis step needs and one more.
std::string PointerReadout(const AxisWindow& w, bool polar, double xPct, double yPct);

// The value of the axis window w at xPct or yPct percent of the plot's width or height.
double DataX(const AxisWindow& w, double xPct);
double DataY(const AxisWindow& w, double yPct);

struct NearPoint {
    int line, point; // 1-based
};
// The data point drawn nearest to (xPct, yPct) within reach pixels of it, on a plot area of
// width by height pixels; nothing when none is that near.
std::optional<NearPoint> NearestPoint(const LoadedFigure& figure, const AxisWindow& w, bool polar,
                                      double xPct, double yPct, double width, double height,
                                      double reach);

// Where that point is drawn, in percent of the plot area.
struct PlotPercent {
    double xPct, yPct;
};
PlotPercent PointPercent(const LoadedFigure& figure, const AxisWindow& w, bool polar,
                         const NearPoint& near);

// "Line 2 (Surge line), point 57: x = 12.5, y = 3.25" with the values as the file has them
// (radius and angle for a polar figure).
std::string PointText(const LoadedFigure& figure, const NearPoint& near, const std::string& key,
                      bool polar);

} // namespace curvista
