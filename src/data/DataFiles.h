#pragma once

#include "data/Config.h"
#include "data/DisplaySettings.h"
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
    LoadedFigure figure;
    int currentIsPolar = 0; // 1 while the loaded figure is drawn as polar
};

} // namespace curvista
