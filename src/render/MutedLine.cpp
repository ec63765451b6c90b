#include "render/MutedLine.h"

#include <algorithm>

namespace curvista {

// A pixel is the thinnest line a raster shows: thinner strokes only fade, and the muted ink
// is faint already. On paper a 300th of an inch (0.24 pt) still prints as a line.
double MutedLineWidth(double lineWidth, double unitsPerInch) {
    const double hairline = std::max(1.0, unitsPerInch / 300);
    return lineWidth > hairline ? std::max(lineWidth / 2, hairline) : lineWidth;
}

} // namespace curvista
