#pragma once

#include "data/DataFiles.h"
#include "plot/ComparedRun.h"

#include <memory>

namespace curvista {

// The state of a run: the data files as read (and as the settings dialogs and Modify changed
// them) and the main window's state. Drawing only reads it.
struct Program {
    DataFiles data;
    int currentFigure = 0;
    int figureButtonCount = 0;
    // Paper (printer, PDF, SVG, PNG) in the line colours: --colour, or the Setup menu's choice.
    bool colourOnPaper = false;
    // Another run's plot file every figure is drawn with (--compare, File > Compare With);
    // none: each figure alone.
    std::shared_ptr<const ComparedRun> compared;
};

} // namespace curvista
