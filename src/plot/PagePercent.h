#pragma once

#include "render/DeviceRect.h"

namespace curvista {

// Where a point of the page's device units lies in percent of the page (x to the right, y up).
inline double PagePctX(double x, const DeviceRect& page) {
    return 100 * (x - page.Left) / page.Width;
}
inline double PagePctY(double y, const DeviceRect& page) {
    return 100 * (y - (page.Top - page.Height)) / page.Height;
}

} // namespace curvista
