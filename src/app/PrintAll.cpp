#include "app/PrintAll.h"

#include "plot/FigureJobs.h"

namespace curvista {

bool PrintAllPlots(Program& program, Paper paper, const PageDocuments& documents,
                   const PrintProgress& progress, Messages& messages) {
    bool whole = true;
    const PlotDirectory& d = program.data.directory;
    const LayoutPct& single = program.data.plt.printerPageLayout;
    program.multiPlotPrinting = 1;
    LayoutPct& layout = program.multiPlotLayout;
    layout = single;
    float dy = 0;
    if (d.figCount == 2) {
        layout.HeightPct = 40;
        dy = 45;
    } else if (d.figCount >= 3) {
        layout.WidthPct = 40;
        layout.LeftPct = 25;
        layout.HeightPct = 20;
        dy = 22;
    }
    int page = 1;
    std::unique_ptr<PrinterDocument> document = documents(page);
    try {
        for (program.currentFigure = 1; program.currentFigure <= d.figCount;
             ++program.currentFigure) {
            const int f = program.currentFigure;
            if (progress) progress(page, f);
            if (d.figIsDummy[f] == 0) {
                DataFiles& data = program.data;
                if (!LoadFigureForDrawing(program, f, data.figure, data.currentIsPolar, messages,
                                          false)) {
                    program.currentFigure = -1;
                    whole = false;
                    document->End();
                    break;
                }
                const DrawResult result = DrawFigureOnPaper(
                    program, {f, data.figure, data.currentIsPolar}, *document, paper, messages);
                if (result.drawn != Drawn::Whole) {
                    messages.Warning(result.message);
                    whole = false;
                }
                layout.TopPct -= dy;
            }
            if (f == d.figCount) {
                document->End();
            } else if (f == 4 * page) {
                document->End();
                ++page;
                document = documents(page);
                layout.TopPct = single.TopPct;
            }
        }
    } catch (...) {
        program.multiPlotPrinting = 0;
        throw;
    }
    program.multiPlotPrinting = 0;
    return whole;
}

} // namespace curvista
