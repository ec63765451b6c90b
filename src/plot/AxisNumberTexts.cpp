/*
 * Sums a running value from low by step and collects its formatted text, divisions + 1 in all, for
 * divisions that NumbersOnAxis accepts.
 */
#include "plot/AxisNumberTexts.h"

#include "plot/AxisNumberFormat.h"
#include "plot/DrawingBounds.h"

namespace curvista {

std::vector<std::string> AxisNumberTexts(float low, float step, int divisions) {
    std::vector<std::string> texts;
    if (!NumbersOnAxis(divisions)) return texts;
    float value = low;
    for (int i = 0; i <= divisions; ++i) {
        texts.push_back(FormatAxisNumber(value));
        value += step;
    }
    return texts;
}

} // namespace curvista
