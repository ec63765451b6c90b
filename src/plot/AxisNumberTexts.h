#pragma once

#include <string>
#include <vector>

namespace curvista {

// The angle labels around the polar grid, right, top, left and bottom.
inline constexpr const char* kAngleLabels[4] = {"0 DEG", "90 DEG", "180 DEG", "270 DEG"};

// The numbers of an axis: one per major division and the closing one, each the one before
// plus the step, summed in single precision; none beyond the numbers an axis can show.
std::vector<std::string> AxisNumberTexts(float low, float step, int divisions);

} // namespace curvista
