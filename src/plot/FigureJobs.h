#pragma once

#include "data/Messages.h"
#include "plot/FigureDriver.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "render/PrinterDocument.h"
#include "render/ScreenPage.h"

#include <optional>
#include <string>

namespace curvista {

class HpglWriter;

// One figure as something draws it: its number, its loaded points, the texts it is drawn with
// (the figure's own, or the page window's edits), whether it is drawn as polar, and the cell of
// a print-all page it fills (none: the page of the settings).
struct FigureInView {
    int number;
    const LoadedFigure& figure;
    const FigureTexts& texts;
    bool polar;
    std::optional<LayoutPct> cell;
    // Paper in colour whatever the program's setting (a picture of the figure as shown).
    bool inColour = false;
    // A quick first picture on a raster this many pixel columns wide (0: exact).
    int quickColumns = 0;
    // Fixed limits to draw with instead of the figure's own scaling (a zoomed view).
    const GrfFigure* scaling = nullptr;
    // Another run's figure of the same number to draw beneath it (none: this run alone).
    const OtherRunFigure* other = nullptr;
};

// A figure as the page window, print-all or an export draws it, with its own texts.
inline FigureInView ViewOf(int number, const PreparedFigure& prepared) {
    return {number, prepared.figure, prepared.texts, prepared.polar, std::nullopt};
}

// Loads figure figNo of the current plot file and gets its texts ready as the page window does
// when it opens it: titles without leading blanks (when trimTitles), then the sentence-case
// step. Returns false when the figure cannot be drawn (its message has been shown).
bool LoadFigureForDrawing(const DataFiles& data, int figNo, PreparedFigure& prepared,
                          Messages& messages, bool trimTitles);

// Each drawing says how much of the figure it shows; the caller shows the message of a figure
// not drawn whole.

// The figure on the page window.
DrawResult DrawFigureOnScreen(const Program& program, const FigureInView& view, ScreenPage& page,
                              Messages& messages);
// The figure on a printer's page: a canvas of a document, or a recording.
DrawResult DrawFigureOnCanvas(const Program& program, const FigureInView& view, Canvas& page,
                              Paper paper, Messages& messages);
// The figure's plotter commands, between the start and the end of a plot. A figure with another
// run is refused (Nothing, with the reason): the plotter draws every line with one pen, so the
// other run could not be told from the figure's own lines.
DrawResult DrawFigureOnPlotter(const Program& program, const FigureInView& view,
                               HpglWriter& plotter, Paper paper, Messages& messages);
// The figure on a printer document's page; a figure that draws nothing does not start the
// document, so it sends no job and writes no file.
DrawResult DrawFigureOnPaper(const Program& program, const FigureInView& view,
                             PrinterDocument& page, Paper paper, Messages& messages);
// The figure as FIGURE<n>.HP in directory ("" the working directory), unless it draws
// nothing; throws OutputError. With later, the written file is handed over to later instead of
// put in place (see OutputFile).
DrawResult WriteFigurePlotterFile(const Program& program, const FigureInView& view,
                                  const std::string& directory, Paper paper, Messages& messages,
                                  WrittenFiles* later = nullptr);
// The same at any path.
DrawResult WriteFigurePlotterFileTo(const Program& program, const FigureInView& view,
                                    const std::string& path, Paper paper, Messages& messages,
                                    WrittenFiles* later = nullptr);

} // namespace curvista
