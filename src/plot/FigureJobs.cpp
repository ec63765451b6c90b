#include "plot/FigureJobs.h"

#include "data/FigureTexts.h"
#include "data/TextRoutines.h"
#include "render/Hpgl.h"
#include "render/PlotterFile.h"

namespace curvista {

namespace {

DrawResult Draw(ProgramView program, const FigureInView& view, const FigureDevice& device,
                Paper paper, Canvas* printer, HpglWriter* plotter, Messages& messages) {
    DrawContext c(device, program.data.plt, program.geometry);
    c.paperWidth = paper.width;
    c.paperHeight = paper.height;
    c.multiPlotPrinting = program.multiPlotPrinting;
    c.multiPlotLayout = program.multiPlotLayout;
    c.currentIsPolar = view.currentIsPolar;
    c.inColour = view.inColour || program.colourOnPaper;
    c.pointStride = view.pointStride;
    c.printer = printer;
    c.plotter = plotter;
    c.screen = view.page;
    FigureContext f{c, program.data.pol, view.number, view.figure, program.data.defaults, messages};
    return DrawFigure(f, program.keptAxisWindow);
}

} // namespace

bool LoadFigureForDrawing(ProgramView program, int figNo, LoadedFigure& figure, int& currentIsPolar,
                          Messages& messages, bool trimTitles) {
    DataFiles& d = program.data;
    if (!LoadFigure(d.paths.plotFileName, figNo, d.directory, d.defaults, figure, messages))
        return false;
    if (trimTitles) {
        for (std::string* title : {&figure.figTopTitle, &figure.figLegend, &figure.figYTitle,
                                   &figure.figXTitle, &figure.figBottomTitle})
            TrimLeadingBlanks(*title);
    }
    PrepareFigureTexts(figNo, figure, d.defaults, d.plt, currentIsPolar);
    return true;
}

DrawResult DrawFigureOnScreen(ProgramView program, const FigureInView& view, Messages& messages) {
    return Draw(program, view, ScreenDevice(), {0, 0}, nullptr, nullptr, messages);
}

DrawResult DrawFigureOnCanvas(ProgramView program, const FigureInView& view, Canvas& page,
                              Paper paper, Messages& messages) {
    return Draw(program, view, PaperDevice(), paper, &page, nullptr, messages);
}

DrawResult DrawFigureOnPlotter(ProgramView program, const FigureInView& view, HpglWriter& plotter,
                               Paper paper, Messages& messages) {
    return Draw(program, view, PlotterDevice(), paper, nullptr, &plotter, messages);
}

DrawResult DrawFigureOnPaper(ProgramView program, const FigureInView& view, PrinterDocument& page,
                             Paper paper, Messages& messages) {
    // A figure without its block is refused before the driver touches the device, so the
    // document is not started for it.
    if (!program.data.defaults.HasFigure(view.number))
        return Draw(program, view, PaperDevice(), paper, nullptr, nullptr, messages);
    return DrawFigureOnCanvas(program, view, page.canvas(), paper, messages);
}

DrawResult WriteFigurePlotterFile(ProgramView program, const FigureInView& view,
                                  const std::string& directory, Paper paper, Messages& messages,
                                  WrittenFiles* later) {
    return WriteFigurePlotterFileTo(program, view, PlotterFilePath(directory, view.number), paper,
                                    messages, later);
}

DrawResult WriteFigurePlotterFileTo(ProgramView program, const FigureInView& view,
                                    const std::string& path, Paper paper, Messages& messages,
                                    WrittenFiles* later) {
    DrawResult result;
    WritePlotterFileTo(
        path, program.data.plt.plotterRotation,
        [&](HpglWriter& w) {
            result = DrawFigureOnPlotter(program, view, w, paper, messages);
            return result.drawn != Drawn::Nothing;
        },
        later);
    return result;
}

} // namespace curvista
