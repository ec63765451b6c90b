#pragma once

namespace curvista {

// The axis window of the figure being drawn: limits and major step in data units, and the
// number of major divisions. A polar figure's window is the square -R .. R on both axes.
struct AxisWindow {
    float xLow = 0, xHigh = 0, xStep = 0;
    int xDivs = 0;
    float yLow = 0, yHigh = 0, yStep = 0;
    int yDivs = 0;
};

} // namespace curvista
