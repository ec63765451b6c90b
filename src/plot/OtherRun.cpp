/*
 * Decides how another run is named and how many of its lines pair with the current figure's, and
 * words the note and key texts that tell the two runs apart.
 */
#include "plot/OtherRun.h"

#include <algorithm>
#include <filesystem>

namespace curvista {

std::string RunName(const std::string& currentPlotFile, const std::string& otherPlotFile) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are made absolute and normalised so that different spellings of one directory
    // compare equal.
    const fs::path other = fs::absolute(otherPlotFile, ec).lexically_normal();
    const fs::path current = fs::absolute(currentPlotFile, ec).lexically_normal();
    const fs::path directory = other.parent_path();
    // With a/p.plt current, b/p.plt is named "b" and a/q.plt "q.plt". A file in a root directory
    // also goes by its own name, as a root has none.
    if (directory == current.parent_path() || directory.filename().empty())
        return other.filename().string();
    return directory.filename().string();
}

int MatchedLines(const LoadedFigure& current, const OtherRunFigure& other) {
    return other.figure ? std::min(current.lineCount, other.figure->lineCount) : 0;
}

std::string OtherRunNote(int figureNumber, const LoadedFigure& current,
                         const OtherRunFigure& other) {
    const std::string figure = "Figure " + std::to_string(figureNumber);
    if (!other.figure) return figure + " is not in " + other.name + ": it is drawn alone.";
    const int here = current.lineCount, there = other.figure->lineCount;
    if (here == there) return {};
    const int matched = MatchedLines(current, other);
    std::string note = figure + " has " + std::to_string(here) + " lines here and " +
                       std::to_string(there) + " in " + other.name + ": ";
    if (matched == 0) return note + "none of them are compared.";
    return note + (matched == 1 ? "line 1 is" : "lines 1 to " + std::to_string(matched) + " are") +
           " compared.";
}

std::string MarkedWithRun(const std::string& keyText, const std::string& runName) {
    return keyText + " (" + runName + ")";
}

} // namespace curvista
