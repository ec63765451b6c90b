#pragma once

#include "data/DisplaySettings.h"
#include "data/FigureTexts.h"
#include "data/GraphicsDefaults.h"
#include "data/Messages.h"
#include "data/PlotFile.h"
#include "plot/DrawContext.h"

#include <string>

namespace curvista {

// The figure being drawn: its points, its block in the graphics defaults and the texts it is
// drawn with.
struct FigureContext {
    DrawContext& draw;
    const PolSettings& pol;
    int figureNumber;
    const LoadedFigure& figure;
    const GraphicsDefaults& defaults;
    const FigureTexts& texts;
    Messages& messages;

    const GrfFigure& Block() const { return defaults.figures[figureNumber]; }
    const GrfLine& Line(int l) const { return defaults.Line(l, figureNumber); }
    const std::string& Title(TitleLine title) const { return texts.titles[title]; }
};

} // namespace curvista
