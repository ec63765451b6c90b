/*
 * Converts window geometry from twips to pixels at the primary screen's logical resolution. Every
 * conversion gets its factor from Dpi, which looks the screen up afresh on each call and falls
 * back to 96 dots an inch, or 15 twips a pixel.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace curvista {

namespace {

double Dpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi =
        screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY())
               : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

// The clamp keeps the value within what an int holds before the cast; halves round away from zero.
int Round(double pixels) {
    return static_cast<int>(std::lround(std::clamp(pixels, -1e7, 1e7)));
}

} // namespace

double TwipsPerPixelX() {
    return 1440.0 / Dpi(true);
}
double TwipsPerPixelY() {
    return 1440.0 / Dpi(false);
}
int TwipsToPixelsX(double twips) {
    return Round(twips / TwipsPerPixelX());
}
int TwipsToPixelsY(double twips) {
    return Round(twips / TwipsPerPixelY());
}

// Size and position are rounded separately: at 96 dpi, left 7 and width 7 both give 0, though 14
// twips round to 1.
QRect TwipsToPixels(double left, double top, double width, double height) {
    return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
            TwipsToPixelsY(height)};
}

double ScreenWidthTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().width() : 1024) * TwipsPerPixelX();
}

double ScreenHeightTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().height() : 768) * TwipsPerPixelY();
}

} // namespace curvista
