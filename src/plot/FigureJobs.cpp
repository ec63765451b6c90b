#include "plot/FigureJobs.h"

#include "data/FigureTexts.h"
#include "data/TextRoutines.h"
#include "render/Hpgl.h"
#include "render/PlotterFile.h"

namespace curvista {

namespace {

DrawResult Draw(const Program& program, const FigureInView& view, const FigureDevice& device,
                Paper paper, Canvas* printer, HpglWriter* plotter, ScreenPage* screen,
                Messages& messages) {
    DrawContext c(device, program.data.plt);
    c.paperWidth = paper.width;
    c.paperHeight = paper.height;
    c.cell = view.cell;
    c.polar = view.polar;
    c.inColour = view.inColour || program.colourOnPaper;
    c.pointStride = view.pointStride;
    c.printer = printer;
    c.plotter = plotter;
    c.screen = screen;
    FigureContext f{c,          program.data.pol, view.number, view.figure, program.data.defaults,
                    view.texts, messages};
    return DrawFigure(f);
}

} // namespace

bool LoadFigureForDrawing(const DataFiles& d, int figNo, PreparedFigure& prepared,
                          Messages& messages, bool trimTitles) {
    LoadedFigure& figure = prepared.figure;
    if (!LoadFigure(d.paths.plotFileName, figNo, d.directory, d.defaults, figure, messages))
        return false;
    if (trimTitles) {
        for (std::string* title : {&figure.figTopTitle, &figure.figLegend, &figure.figYTitle,
                                   &figure.figXTitle, &figure.figBottomTitle})
            TrimLeadingBlanks(*title);
    }
    prepared.texts = PrepareFigureTexts(figNo, figure, d.defaults, d.plt);
    prepared.polar = DrawnAsPolar(figNo, d.defaults);
    return true;
}

DrawResult DrawFigureOnScreen(Program& program, const FigureInView& view, ScreenPage& page,
                              Messages& messages) {
    return Draw(program, view, ScreenDevice(), {0, 0}, nullptr, nullptr, &page, messages);
}

DrawResult DrawFigureOnCanvas(Program& program, const FigureInView& view, Canvas& page, Paper paper,
                              Messages& messages) {
    return Draw(program, view, PaperDevice(), paper, &page, nullptr, nullptr, messages);
}

DrawResult DrawFigureOnPlotter(Program& program, const FigureInView& view, HpglWriter& plotter,
                               Paper paper, Messages& messages) {
    return Draw(program, view, PlotterDevice(), paper, nullptr, &plotter, nullptr, messages);
}

DrawResult DrawFigureOnPaper(Program& program, const FigureInView& view, PrinterDocument& page,
                             Paper paper, Messages& messages) {
    // A figure without its block is refused before the driver touches the device, so the
    // document is not started for it.
    if (!program.data.defaults.HasFigure(view.number))
        return Draw(program, view, PaperDevice(), paper, nullptr, nullptr, nullptr, messages);
    return DrawFigureOnCanvas(program, view, page.canvas(), paper, messages);
}

DrawResult WriteFigurePlotterFile(Program& program, const FigureInView& view,
                                  const std::string& directory, Paper paper, Messages& messages,
                                  WrittenFiles* later) {
    return WriteFigurePlotterFileTo(program, view, PlotterFilePath(directory, view.number), paper,
                                    messages, later);
}

DrawResult WriteFigurePlotterFileTo(Program& program, const FigureInView& view,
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
