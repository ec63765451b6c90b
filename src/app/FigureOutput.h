#pragma once

#include "data/Messages.h"
#include "plot/Program.h"
#include "render/ExportFormat.h"
#include "render/Paper.h"
#include "render/PrinterDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace curvista {

// The figures an export draws: figNo, or every non-dummy figure when figNo is 0.
std::vector<int> FiguresToExport(const PlotDirectory& directory, int figNo);

// One export job a core this process may run on, at most kMostJobs.
int DefaultJobs();

// Exports the figures into directory as FIGURE<n>.HP, .pdf, .svg or .png (the PNG at dpi dots
// an inch), or their values as FIGURE<n>.csv. The first may have been loaded already (firstLoaded:
// true, or false when its load failed). Returns false when a figure could not be written or drawn
// whole (its message has been shown); the others are still written. A figure that draws nothing
// writes no file.
//
// That many jobs draw figures at once, each on a thread of its own, sharing the program (which
// drawing only reads) with a loaded figure of its own; the files, the messages (shown in
// figure order) and the result are those of one figure at a time, and a data-file error ends
// the export after the figures before it, as it would then. A failure on any thread reaches
// the caller as the exception it was.
bool ExportFigures(const Program& program, ExportFormat format, const std::vector<int>& figures,
                   const std::string& directory, Paper paper, Messages& messages,
                   std::optional<bool> firstLoaded = std::nullopt, int jobs = 1,
                   int dpi = kDefaultPngDpi);

} // namespace curvista
