#pragma once

#include "data/DisplaySettings.h"
#include "data/GraphicsDefaults.h"
#include "data/Messages.h"
#include "data/PlotFile.h"
#include "plot/DrawContext.h"

#include <string>

namespace curvista {

// The figure being drawn and where its texts come from. Titles and key texts are the page
// window's boxes while it draws (so edits are printed), the figure's own when all plots are
// printed or when no window is there (headless export).
struct FigureContext {
    DrawContext& draw;
    const PolSettings& pol;
    int figureNumber;
    const LoadedFigure& figure;
    const GraphicsDefaults& defaults;
    Messages& messages;

    const GrfFigure& Block() const { return defaults.figures[figureNumber]; }
    const GrfLine& Line(int l) const { return defaults.Line(l, figureNumber); }
    bool TextsFromWindow() const { return draw.multiPlotPrinting == 0 && draw.screen; }
    std::string Title(TitleLine title) const;
};

} // namespace curvista
