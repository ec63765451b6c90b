#pragma once

#include "render/ExactRounding.h"

#include <algorithm>
#include <cmath>

namespace curvista {

// Percent values far outside the plot area are held where they are still exact enough to clip
// and never overflow a device.
inline float Hold(double pct) {
    if (std::isnan(pct)) return 0;
    return static_cast<float>(std::clamp(pct, -1e7, 1e7));
}

// d / perPct held and rounded to float, as Hold gives it, at the cost of a product for nearly
// every point (render/ExactRounding.h). Very large or small values, beyond what Hold keeps or
// where floats are not normal, take the quotient.
inline float PercentOf(double d, double perPct, double reciprocal) {
    const double quick = d * reciprocal;
    const double magnitude = std::abs(quick);
    float rounded = 0;
    if (magnitude > 1e-30 && magnitude < 1e7 && FloatOfProduct(quick, rounded)) return rounded;
    return Hold(d / perPct);
}

} // namespace curvista
