#pragma once

#include "data/DisplaySettings.h"
#include "data/GraphicsDefaults.h"
#include "data/OneBased.h"
#include "data/PlotFile.h"

#include <array>
#include <string>

namespace curvista {

// The texts a figure is drawn with: its five titles and the key text of each line, as the
// files give them once prepared, or as the user edited them in the page window.
struct FigureTexts {
    std::array<std::string, kTitleLines> titles; // by TitleLine
    OneBased<std::string> keys;                  // by line

    // The key text of line l; none beyond the figure's lines.
    std::string Key(int l) const { return keys.contains(l) ? keys[l] : std::string(); }
};

// A loaded figure ready for drawing: its points, its texts and whether it is drawn as polar.
struct PreparedFigure {
    LoadedFigure figure;
    FigureTexts texts;
    bool polar = false;
};

// The texts the figure is drawn with: its titles, and the key text of each of its lines from
// its block in the graphics defaults (none without a block), in sentence case as the settings
// ask for the y-axis title (titleSentenceCase1), the x-axis title (titleSentenceCase2) and the
// key texts (labelSentenceCase). The defaults stay as read.
FigureTexts PrepareFigureTexts(int figNo, const LoadedFigure& figure,
                               const GraphicsDefaults& defaults, const PltSettings& settings);

// Whether the figure is drawn as polar: its block says so (no block: not polar).
bool DrawnAsPolar(int figNo, const GraphicsDefaults& defaults);

} // namespace curvista
