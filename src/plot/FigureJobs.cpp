/*
 * Turns one figure in view into a drawing on a screen page, a canvas, a plotter or a printer
 * document by pairing that device's profile with its backend and handing both to DrawFigure.
 * LoadFigureForDrawing comes first: it fills the PreparedFigure whose figure and texts a view then
 * refers to, so that object must outlive the view. The printer document and plotter file functions
 * add a check or a destination around the canvas and plotter ones.
 */
#include "plot/FigureJobs.h"

#include "data/FigureTexts.h"
#include "data/TextRoutines.h"
#include "plot/LayOutFigure.h"
#include "plot/PaperBackend.h"
#include "plot/PaperProfile.h"
#include "plot/PlotterBackend.h"
#include "plot/PlotterProfile.h"
#include "plot/ScreenBackend.h"
#include "plot/ScreenProfile.h"
#include "render/Hpgl.h"
#include "render/PlotterFile.h"

namespace curvista {

namespace {

// The result holds references and pointers, so the program and what the view refers to must live
// until the drawing returns. The initialisers follow the member order of FigureInputs, where
// view.polar becomes squareArea; the polar grid is chosen from the figure's block instead.
FigureInputs InputsOf(const Program& program, const FigureInView& view) {
    const DataFiles& d = program.data;
    return {d.plt,      d.pol,      view.number,       view.figure,  d.defaults,
            view.texts, view.polar, view.quickColumns, view.scaling, view.other};
}

} // namespace

bool LoadFigureForDrawing(const DataFiles& d, int figNo, PreparedFigure& prepared,
                          Messages& messages, bool trimTitles) {
    LoadedFigure& figure = prepared.figure;
    // On failure the texts and the polar flag keep what they held before, so prepared must not be
    // drawn from.
    if (!LoadFigure(d.paths.plotFileName, figNo, d.directory, d.defaults, figure, messages))
        return false;
    // Trims the loaded figure's own strings in place, before PrepareFigureTexts is given that
    // figure.
    if (trimTitles) {
        for (std::string* title : {&figure.figTopTitle, &figure.figLegend, &figure.figYTitle,
                                   &figure.figXTitle, &figure.figBottomTitle})
            TrimLeadingBlanks(*title);
    }
    prepared.texts = PrepareFigureTexts(figNo, figure, d.defaults, d.plt);
    prepared.polar = DrawnAsPolar(figNo, d.defaults);
    return true;
}

DrawResult DrawFigureOnScreen(const Program& program, const FigureInView& view, ScreenPage& page,
                              Messages& messages) {
    ScreenBackend backend(page);
    return DrawFigure(InputsOf(program, view), ScreenProfile(page), backend, messages);
}

DrawResult DrawFigureOnCanvas(const Program& program, const FigureInView& view, Canvas& page,
                              Paper paper, Messages& messages) {
    // Either flag is enough for colour: a view with inColour set overrides a program set to
    // monochrome paper.
    PaperBackend backend(page, paper.width, paper.height, view.inColour || program.colourOnPaper);
    return DrawFigure(InputsOf(program, view),
                      PaperProfile(page, paper.width, paper.height, view.cell), backend, messages);
}

DrawResult DrawFigureOnPlotter(const Program& program, const FigureInView& view,
                               HpglWriter& plotter, Paper paper, Messages& messages) {
    // Refused before a backend exists, so the plotter receives no commands.
    if (view.other)
        return {Drawn::Nothing,
                "Figure " + std::to_string(view.number) +
                    " is not written as a plotter file while it is compared with " +
                    view.other->name + ": the plotter draws every line in one pen.",
                {},
                false,
                {}};
    PlotterBackend backend(plotter, paper.width, paper.height, program.data.plt.plotterCharAspect);
    return DrawFigure(InputsOf(program, view), PlotterProfile(paper.width, paper.height), backend,
                      messages);
}

DrawResult DrawFigureOnPaper(const Program& program, const FigureInView& view,
                             PrinterDocument& page, Paper paper, Messages& messages) {
    // A figure without its block is refused before the driver touches the device, so the
    // document is not started for it.
    if (auto why = WhyNotLaidOut(InputsOf(program, view)))
        return {Drawn::Nothing, std::move(*why), {}, false, {}};
    return DrawFigureOnCanvas(program, view, page.canvas(), paper, messages);
}

DrawResult WriteFigurePlotterFile(const Program& program, const FigureInView& view,
                                  const std::string& directory, Paper paper, Messages& messages,
                                  WrittenFiles* later) {
    return WriteFigurePlotterFileTo(program, view, PlotterFilePath(directory, view.number), paper,
                                    messages, later);
}

DrawResult WriteFigurePlotterFileTo(const Program& program, const FigureInView& view,
                                    const std::string& path, Paper paper, Messages& messages,
                                    WrittenFiles* later) {
    DrawResult result;
    // The callback stores its outcome in result and returns false for Nothing alone, so a figure
    // drawn WithoutData still counts as plotted.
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
