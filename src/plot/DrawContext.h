#pragma once

#include "data/DisplaySettings.h"
#include "render/Canvas.h"
#include "render/DeviceRect.h"
#include "render/ScreenPage.h"

#include <optional>

namespace curvista {

class FigureDevice;
class HpglWriter;

// The three devices a figure is drawn on (plot/FigureDevice.h): the page window, paper (the
// printer, PDF, SVG and PNG pages) and the plotter file.
const FigureDevice& ScreenDevice();
const FigureDevice& PaperDevice();
const FigureDevice& PlotterDevice();

// Everything one drawing of a figure reaches: the device it is drawn on, the surfaces (only
// the device's own must be set), the page geometry it fills, and the settings it reads.
struct DrawContext {
    DrawContext(const FigureDevice& device, const PltSettings& plt) : device(device), plt(plt) {}

    const FigureDevice& device;
    const PltSettings& plt;
    PageGeometry geometry;
    // The printer's paper in twips; the plotter page is laid out on the same paper.
    double paperWidth = 12240, paperHeight = 15840;
    // The cell of a print-all page the figure fills, instead of the printer's page layout.
    std::optional<LayoutPct> cell;
    // The plot area is square (the figure is drawn as polar).
    bool polar = false;
    // Paper in the figure's line colours, as the screen shows them, rather than in black.
    bool inColour = false;
    // Each data line through every n-th of its points only (and its last).
    int pointStride = 1;
    Canvas* printer = nullptr;
    HpglWriter* plotter = nullptr;
    ScreenPage* screen = nullptr;
};

} // namespace curvista
