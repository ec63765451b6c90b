#include "plot/PolarGrid.h"

#include "plot/DrawingBounds.h"
#include "plot/Primitives.h"

#include <cmath>

namespace curvista {

void DrawPolarGrid(int radialDivs, int angularDivs, DrawContext& c) {
    if (radialDivs < 1 || angularDivs < 1) return;
    const float ring = 50.0f / radialDivs;
    PlotLine(50 - ring / 5, 50, 50 + ring / 5, 50, c, 0);
    PlotLine(50, 50 + ring / 5, 50, 50 - ring / 5, c, 0);
    if (MarksOnAxis(radialDivs, 1) != AxisMarks::None) {
        float r = 0;
        for (int i = 1; i <= radialDivs; ++i) {
            r += ring;
            PlotCircle(50, 50, r, c, 0, 1, 0, 0, 0);
        }
    }
    if (MarksOnAxis(angularDivs, 1) == AxisMarks::None) return;
    const float step = static_cast<float>(2 * 3.14159f / double(angularDivs));
    float a = 0;
    for (int i = 1; i <= angularDivs; ++i) {
        a += step;
        const double cosA = std::cos(a), sinA = std::sin(a);
        PlotLine(static_cast<float>(50 + ring * cosA), static_cast<float>(50 + ring * sinA),
                 static_cast<float>(50 + 50 * cosA), static_cast<float>(50 + 50 * sinA), c, 0);
    }
}

} // namespace curvista
