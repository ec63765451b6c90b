#pragma once

namespace curvista {

// The y at x of the line through (x1, y1) and (x2, y2); y1 for a vertical segment, and for
// one so steep that its slope leaves the single range.
float YAtX(float x, float x1, float y1, float x2, float y2);

// The x at y of that line; x1 for a vertical segment, and also for a horizontal one (or a
// slope lost in single precision), which has no such x and must not be divided by.
float XAtY(float y, float x1, float y1, float x2, float y2);

} // namespace curvista
