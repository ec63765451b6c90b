#pragma once

namespace curvista {

// A rectangle on the printed page or the plotter page, in twips of the printer page with y up:
// the lower edge lies at Top - Height.
struct DeviceRect {
    double Width = 0, Height = 0, Left = 0, Top = 0;
};

} // namespace curvista
