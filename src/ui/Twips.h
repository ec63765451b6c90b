#pragma once

#include <QRect>

namespace curvista {

// Window geometry is kept in twips (1440 to the inch) and placed in pixels from the screen's
// logical resolution.
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
QRect TwipsToPixels(double left, double top, double width, double height);
// The primary screen's size in twips.
double ScreenWidthTwips();
double ScreenHeightTwips();

} // namespace curvista
