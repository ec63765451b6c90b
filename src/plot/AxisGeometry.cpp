#include "plot/AxisGeometry.h"

#include <cmath>

namespace curvista {

namespace {

float Slope(float x1, float y1, float x2, float y2) {
    return static_cast<float>((static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1));
}

} // namespace

float YAtX(float x, float x1, float y1, float x2, float y2) {
    float slope = x2 != x1 ? Slope(x1, y1, x2, y2) : 0;
    // A run too short for single precision counts as vertical rather than giving inf or nan.
    if (!std::isfinite(slope)) slope = 0;
    return static_cast<float>(slope * (static_cast<double>(x) - x1) + y1);
}

float XAtY(float y, float x1, float y1, float x2, float y2) {
    if (x2 == x1) return x1;
    const float slope = Slope(x1, y1, x2, y2);
    if (slope == 0) return x1; // no crossing to find; never divide by the zero slope
    return static_cast<float>((static_cast<double>(y) - y1) / slope + x1);
}

} // namespace curvista
