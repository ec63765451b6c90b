#pragma once

#include "data/DisplaySettings.h"
#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"

namespace curvista {

// Gets the loaded figure ready for drawing: currentIsPolar from the figure's block (0 when it
// has none), and sentence case, as the settings ask, for the y-axis title
// (titleSentenceCase1), the x-axis title (titleSentenceCase2) and the key texts of the
// figure's lines (labelSentenceCase; the defaults table itself changes).
void PrepareFigureTexts(int currentFigure, LoadedFigure& figure, GraphicsDefaults& defaults,
                        const PltSettings& settings, int& currentIsPolar);

} // namespace curvista
