#pragma once

namespace curvista {

// The axis window of the figure drawn last, on any device, for the modify dialog; all 0 until
// the first figure is drawn. Owned with the rest of the program's state.
struct KeptAxisWindow {
    float yHigh = 0, yLow = 0, xLow = 0, xHigh = 0;
};

// Mode 1 stores a, b, c, d (the driver passes yHigh, yLow, xLow, xHigh); any other mode writes
// the stored values back into them.
void KeepAxisWindow(int mode, KeptAxisWindow& kept, float& a, float& b, float& c, float& d);

// The y at x of the line through (x1, y1) and (x2, y2); y1 for a vertical segment, and for
// one so steep that its slope leaves the single range.
float YAtX(float x, float x1, float y1, float x2, float y2);

// The x at y of that line; x1 for a vertical segment, and also for a horizontal one (or a
// slope lost in single precision), which has no such x and must not be divided by.
float XAtY(float y, float x1, float y1, float x2, float y2);

} // namespace curvista
