#pragma once

#include "data/DataFiles.h"
#include "plot/AxisGeometry.h"
#include "render/DeviceRect.h"

namespace curvista {

// The whole state of a run, one object passed by reference: the data files, the page
// geometry of the last drawing, the kept axis window and the main window's state.
struct Program {
    DataFiles data;
    PageGeometry geometry;
    KeptAxisWindow keptAxisWindow;
    int currentFigure = 0;
    int multiPlotPrinting = 0;
    LayoutPct multiPlotLayout;
    int figureButtonCount = 0;
    // Paper (printer, PDF, SVG, PNG) in the line colours: --colour, or the Setup menu's choice.
    bool colourOnPaper = false;
};

} // namespace curvista
