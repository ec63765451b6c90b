#include "plot/Ticks.h"

#include "plot/DrawingBounds.h"

#include <functional>

namespace curvista {

namespace {

// Walks the division positions as running single-precision sums: the major tick at 0, then per
// major division its minor ticks and the major tick at its end; within the bound of marks an
// axis can show.
void Walk(int divisions, int minorDivisions, const std::function<void(float, bool)>& tick) {
    if (divisions < 1 || minorDivisions < 1) return;
    switch (MarksOnAxis(divisions, minorDivisions)) {
    case AxisMarks::All:
        break;
    case AxisMarks::MajorOnly:
        minorDivisions = 1;
        break;
    case AxisMarks::None:
        return;
    }
    tick(0.0f, true);
    float major = 0;
    const float spacing = 100.0f / divisions;
    float minor = 0;
    const float minorSpacing = spacing / minorDivisions;
    for (int i = 1; i <= divisions; ++i) {
        major += spacing;
        for (int j = 1; j <= minorDivisions - 1; ++j) {
            minor += minorSpacing;
            tick(minor, false);
        }
        minor += minorSpacing;
        tick(major, true);
    }
}

} // namespace

std::vector<PlotSegment> LayOutTicks(int nx, int ny, const PltSettings& s) {
    std::vector<PlotSegment> ticks;
    if (s.showBottomXTicks == 1)
        Walk(nx, s.xMinorDivs, [&](float p, bool major) {
            ticks.push_back({p, 0, p, major ? s.xMajorTickLen : s.xMinorTickLen});
        });
    if (s.showRightYTicks == 1)
        Walk(ny, s.yMinorDivs, [&](float p, bool major) {
            ticks.push_back({100 - (major ? s.yMajorTickLen : s.yMinorTickLen), p, 100, p});
        });
    if (s.showTopXTicks == 1)
        Walk(nx, s.xMinorDivs, [&](float p, bool major) {
            ticks.push_back({p, 100 - (major ? s.xMajorTickLen : s.xMinorTickLen), p, 100});
        });
    if (s.showLeftYTicks == 1)
        Walk(ny, s.yMinorDivs, [&](float p, bool major) {
            ticks.push_back({0, p, major ? s.yMajorTickLen : s.yMinorTickLen, p});
        });
    return ticks;
}

} // namespace curvista
