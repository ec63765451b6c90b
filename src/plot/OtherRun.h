#pragma once

#include "data/PlotFile.h"

#include <string>

namespace curvista {

// The figure of the same number from another run's plot file, drawn muted beneath the figure so
// that the two runs can be told apart; name marks its key entries.
struct OtherRunFigure {
    std::string name;
    const LoadedFigure* figure = nullptr; // none: the other run lacks the figure
};

// The name the other run goes by: the name of the directory its plot file is in, or the file's
// own name when both files are in the same directory.
std::string RunName(const std::string& currentPlotFile, const std::string& otherPlotFile);

// How many lines of the two runs are drawn together: those of the same number.
int MatchedLines(const LoadedFigure& current, const OtherRunFigure& other);

// Why the other run is not drawn whole with figure figureNumber ("" when its lines match).
std::string OtherRunNote(int figureNumber, const LoadedFigure& current,
                         const OtherRunFigure& other);

// A key text of the other run: the line's key text followed by the run's name.
std::string MarkedWithRun(const std::string& keyText, const std::string& runName);

} // namespace curvista
