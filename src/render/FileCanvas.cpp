#include "render/FileCanvas.h"

#include <cmath>
#include <utility>

namespace curvista {

FileCanvas::FileCanvas(int width, int height, int resolution, double penWidth, DocumentInfo info)
    : DeviceCanvas(width, height, penWidth), resolution_(resolution), info_(std::move(info)),
      textDevice_(1, 1, QImage::Format_Mono) {
    const int dotsPerMetre = static_cast<int>(std::lround(resolution / 0.0254));
    textDevice_.setDotsPerMeterX(dotsPerMetre);
    textDevice_.setDotsPerMeterY(dotsPerMetre);
}

} // namespace curvista
