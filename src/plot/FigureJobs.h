#pragma once

#include "data/Messages.h"
#include "plot/FigureDriver.h"
#include "plot/Program.h"
#include "render/Paper.h"
#include "render/PrinterDocument.h"
#include "render/ScreenPage.h"

#include <string>

namespace curvista {

class HpglWriter;

// The program's state as one drawing reads and writes it: the data files, and the page geometry
// and kept axis window the drawing fills. A Program gives its own; the jobs of an export share
// the program's data files (loading a figure changes only that figure's key texts), each with a
// geometry and axis window of its own.
struct ProgramView {
    ProgramView(Program& program)
        : data(program.data), geometry(program.geometry), keptAxisWindow(program.keptAxisWindow),
          multiPlotPrinting(program.multiPlotPrinting), multiPlotLayout(program.multiPlotLayout),
          colourOnPaper(program.colourOnPaper) {}
    ProgramView(DataFiles& data, PageGeometry& geometry, KeptAxisWindow& keptAxisWindow,
                bool colourOnPaper)
        : data(data), geometry(geometry), keptAxisWindow(keptAxisWindow),
          colourOnPaper(colourOnPaper) {}

    DataFiles& data;
    PageGeometry& geometry;
    KeptAxisWindow& keptAxisWindow;
    int multiPlotPrinting = 0;
    LayoutPct multiPlotLayout;
    bool colourOnPaper = false;
};

// One figure as something draws it: its number, its loaded points and texts, whether it is
// drawn as polar, and the page window whose boxes give the titles and key texts (none for
// print-all and headless export, which take the figure's own).
struct FigureInView {
    int number;
    const LoadedFigure& figure;
    int currentIsPolar;
    ScreenPage* page = nullptr;
    // Paper in colour whatever the program's setting (a picture of the figure as shown).
    bool inColour = false;
    // Each line through every n-th of its points only (and its last): a quick first picture.
    int pointStride = 1;
};

// Loads figure figNo of the current plot file into figure and gets its texts ready as the
// page window does when it opens it: titles without leading blanks (when trimTitles), then
// the sentence-case step. Returns false when the figure cannot be drawn (its message has been
// shown).
bool LoadFigureForDrawing(ProgramView program, int figNo, LoadedFigure& figure, int& currentIsPolar,
                          Messages& messages, bool trimTitles);

// Each drawing says how much of the figure it shows; the caller shows the message of a figure
// not drawn whole.

// The figure on the page window.
DrawResult DrawFigureOnScreen(ProgramView program, const FigureInView& view, Messages& messages);
// The figure on a printer's page: a canvas of a document, or a recording.
DrawResult DrawFigureOnCanvas(ProgramView program, const FigureInView& view, Canvas& page,
                              Paper paper, Messages& messages);
// The figure's plotter commands, between the start and the end of a plot.
DrawResult DrawFigureOnPlotter(ProgramView program, const FigureInView& view, HpglWriter& plotter,
                               Paper paper, Messages& messages);
// The figure on a printer document's page; a figure that draws nothing does not start the
// document, so it sends no job and writes no file.
DrawResult DrawFigureOnPaper(ProgramView program, const FigureInView& view, PrinterDocument& page,
                             Paper paper, Messages& messages);
// The figure as FIGURE<n>.HP in directory ("" the working directory), unless it draws
// nothing; throws OutputError. With later, the written file is handed over to later instead of
// put in place (see OutputFile).
DrawResult WriteFigurePlotterFile(ProgramView program, const FigureInView& view,
                                  const std::string& directory, Paper paper, Messages& messages,
                                  WrittenFiles* later = nullptr);
// The same at any path.
DrawResult WriteFigurePlotterFileTo(ProgramView program, const FigureInView& view,
                                    const std::string& path, Paper paper, Messages& messages,
                                    WrittenFiles* later = nullptr);

} // namespace curvista
