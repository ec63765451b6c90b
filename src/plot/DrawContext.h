#pragma once

#include "data/DisplaySettings.h"
#include "render/Canvas.h"
#include "render/DeviceRect.h"
#include "render/ScreenPage.h"

namespace curvista {

class FigureDevice;
class HpglWriter;

// The three devices a figure is drawn on (plot/FigureDevice.h): the page window, paper (the
// printer, PDF, SVG and PNG pages) and the plotter file.
const FigureDevice& ScreenDevice();
const FigureDevice& PaperDevice();
const FigureDevice& PlotterDevice();

// Everything one drawing of a figure reaches: the device it is drawn on, the surfaces (only
// the device's own must be set; the page window is also where titles and key texts come from
// when the figure is printed from it), the page geometry it fills, and the settings it reads.
struct DrawContext {
    DrawContext(const FigureDevice& device, const PltSettings& plt, PageGeometry& geometry)
        : device(device), plt(plt), geometry(geometry) {}

    const FigureDevice& device;
    const PltSettings& plt;
    PageGeometry& geometry;
    // The printer's paper in twips; the plotter page is laid out on the same paper.
    double paperWidth = 12240, paperHeight = 15840;
    int multiPlotPrinting = 0;
    LayoutPct multiPlotLayout;
    int currentIsPolar = 0;
    // Paper in the figure's line colours, as the screen shows them, rather than in black.
    bool inColour = false;
    // Each data line through every n-th of its points only (and its last).
    int pointStride = 1;
    Canvas* printer = nullptr;
    HpglWriter* plotter = nullptr;
    ScreenPage* screen = nullptr;
};

} // namespace curvista
