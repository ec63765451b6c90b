/*
 * Places each symbol in device units and passes it on to be drawn only when it differs from the
 * last one or lies elsewhere, and gives text a one-pixel image to measure fonts on.
 */
#include "render/FileCanvas.h"

#include <cmath>
#include <utility>

namespace curvista {

FileCanvas::FileCanvas(int width, int height, int resolution, double penWidth, DocumentInfo info)
    : DeviceCanvas(width, height, penWidth), resolution_(resolution), info_(std::move(info)),
      textDevice_(1, 1, QImage::Format_Mono) {
    // An inch is 0.0254 m, so 300 units an inch become 11811 dots a metre.
    const int dotsPerMetre = static_cast<int>(std::lround(resolution / 0.0254));
    textDevice_.setDotsPerMeterX(dotsPerMetre);
    textDevice_.setDotsPerMeterY(dotsPerMetre);
}

void FileCanvas::Symbol(const SymbolShape& shape) {
    // Every symbol ends the run of lines before it, as its first shape would.
    Finish();
    const QPointF centre = Map(shape.x, shape.y);
    double extent = 0;
    const SymbolLook look = LookOf(shape, centre, extent);
    if (OnLastSymbol(look, centre)) {
        LeaveStateOfSymbol(shape);
        return;
    }
    DrawSymbol(shape, look, centre, extent);
    SymbolDrawn(shape, look, centre);
}

void FileCanvas::DrawSymbol(const SymbolShape& shape, const SymbolLook&, const QPointF&, double) {
    Canvas::Symbol(shape);
}

} // namespace curvista
