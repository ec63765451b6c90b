/*
 * Builds the polar grid as plain coordinates in a 0..100 square centred on 50, 50: first the
 * cross, then the rings, then the spokes.
 */
#include "plot/PolarGrid.h"

#include "plot/DrawingBounds.h"

#include <cmath>

namespace curvista {

PolarGridLayout LayOutPolarGrid(int radialDivs, int angularDivs) {
    PolarGridLayout grid;
    if (radialDivs < 1 || angularDivs < 1) return grid;
    // Five radial divisions give a ring step of 10, cross arms of 2, circles at 10 to 50 and
    // spokes running from 10 to 50.
    const float ring = 50.0f / radialDivs;
    grid.cross.push_back({50 - ring / 5, 50, 50 + ring / 5, 50});
    grid.cross.push_back({50, 50 + ring / 5, 50, 50 - ring / 5});
    if (MarksOnAxis(radialDivs, 1) != AxisMarks::None) {
        float r = 0;
        for (int i = 1; i <= radialDivs; ++i) {
            r += ring;
            grid.rings.push_back(r);
        }
    }
    // The cross and rings already made are still returned.
    if (MarksOnAxis(angularDivs, 1) == AxisMarks::None) return grid;
    const float step = static_cast<float>(2 * 3.14159f / double(angularDivs));
    float a = 0;
    for (int i = 1; i <= angularDivs; ++i) {
        a += step;
        const double cosA = std::cos(a), sinA = std::sin(a);
        grid.spokes.push_back(
            {static_cast<float>(50 + ring * cosA), static_cast<float>(50 + ring * sinA),
             static_cast<float>(50 + 50 * cosA), static_cast<float>(50 + 50 * sinA)});
    }
    return grid;
}

} // namespace curvista
