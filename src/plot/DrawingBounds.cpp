/*
 * Decides which ticks an axis keeps.
 */
#include "plot/DrawingBounds.h"

namespace curvista {

AxisMarks MarksOnAxis(int majorDivisions, int minorDivisions) {
    const long long majors = majorDivisions, minors = minorDivisions < 1 ? 1 : minorDivisions;
    // 64-bit factors keep the product from overflowing; 4095 divisions pass, as the closing mark
    // makes 4096.
    if (majors * minors < kMaxMarksPerAxis) return AxisMarks::All;
    return majors < kMaxMarksPerAxis ? AxisMarks::MajorOnly : AxisMarks::None;
}

} // namespace curvista
