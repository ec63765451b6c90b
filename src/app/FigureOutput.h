#pragma once

#include "data/Messages.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "render/PrinterDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace curvista {

// Loads figure figNo of the current plot file and gets its texts ready as the page window
// does when it opens it: titles without leading blanks, then the sentence-case step. Returns
// false when the figure cannot be drawn (its message has been shown).
bool LoadFigureForDrawing(Program& program, int figNo, Messages& messages, bool trimTitles);

// Draws the loaded figure figNo on a printer document's page.
void DrawFigureOnPaper(Program& program, int figNo, Canvas& page, Paper paper, Messages& messages);

// Writes the loaded figure figNo as FIGURE<figNo>.HP into directory ("" the working
// directory). Throws PlotterFileError.
void WriteFigurePlotterFile(Program& program, int figNo, const std::string& directory, Paper paper,
                            Messages& messages);

enum class ExportFormat { Hpgl, Pdf, Svg, Png };

// The figures an export draws: figNo, or every non-dummy figure when figNo is 0.
std::vector<int> FiguresToExport(const PlotDirectory& directory, int figNo);

// Exports the figures into directory as FIGURE<n>.HP, .pdf, .svg or .png. The first may have
// been loaded already (firstLoaded: true, or false when its load failed). Returns false when
// a figure could not be written (its message has been shown); the others are still written.
bool ExportFigures(Program& program, ExportFormat format, const std::vector<int>& figures,
                   const std::string& directory, Paper paper, Messages& messages,
                   std::optional<bool> firstLoaded = std::nullopt);

} // namespace curvista
