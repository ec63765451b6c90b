#pragma once

#include "data/Config.h"
#include "data/DisplaySettings.h"
#include "data/FigureTexts.h"
#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"

namespace curvista {

// Everything read from the data files, owned by one object and passed by reference.
struct DataFiles {
    Paths paths;
    PltSettings plt;
    PolSettings pol;
    PlotDirectory directory;
    GraphicsDefaults defaults;
    // The first figure of an export, loaded while the drawing platform starts.
    PreparedFigure figure;
};

} // namespace curvista
