#pragma once

#include "data/DataFiles.h"

namespace curvista {

// The state of a run: the data files as read (and as the settings dialogs and Modify changed
// them) and the main window's state. Drawing only reads it.
struct Program {
    DataFiles data;
    int currentFigure = 0;
    int figureButtonCount = 0;
    // Paper (printer, PDF, SVG, PNG) in the line colours: --colour, or the Setup menu's choice.
    bool colourOnPaper = false;
};

} // namespace curvista
