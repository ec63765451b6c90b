#pragma once

#include "data/DisplaySettings.h"
#include "render/Canvas.h"
#include "render/Device.h"
#include "render/DeviceRect.h"
#include "render/ScreenPage.h"

namespace curvista {

class HpglWriter;

// Everything one drawing of a figure reaches: the device, the surfaces of the three devices
// (only the one drawn on must be set), the page geometry it fills, and the settings it reads.
struct DrawContext {
    DrawContext(Device device, const PltSettings& plt, PageGeometry& geometry)
        : device(device), plt(plt), geometry(geometry) {}

    Device device = Device::None;
    const PltSettings& plt;
    PageGeometry& geometry;
    // The printer's paper in twips; the plotter page is laid out on the same paper.
    double paperWidth = 12240, paperHeight = 15840;
    int multiPlotPrinting = 0;
    LayoutPct multiPlotLayout;
    int currentIsPolar = 0;
    Canvas* printer = nullptr;
    HpglWriter* plotter = nullptr;
    ScreenPage* screen = nullptr;
};

} // namespace curvista
