#include "app/PrintAll.h"

#include "plot/FigureJobs.h"

namespace curvista {

bool PrintAllPlots(Program& program, Paper paper, const PageDocuments& documents,
                   const PrintProgress& progress, Messages& messages, PrintAllReport* report) {
    PrintAllReport local;
    PrintAllReport& r = report ? *report : local;
    r = PrintAllReport{};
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
    const auto endPage = [&] {
        const bool started = document->Started();
        document->End();
        if (!started) return;
        r.pagesSent.push_back(page);
        r.destination = document->Destination();
    };
    try {
        // The loop keeps its own count: currentFigure only tells which figure is being drawn.
        int f = 1;
        for (; f <= d.figCount; ++f) {
            program.currentFigure = f;
            if (progress && !progress(page, f)) {
                r.cancelled = true;
                r.stoppedAt = f;
                endPage();
                break;
            }
            if (d.figIsDummy[f] == 0) {
                DataFiles& data = program.data;
                if (!LoadFigureForDrawing(program, f, data.figure, data.currentIsPolar, messages,
                                          false)) {
                    program.currentFigure = -1;
                    r.stoppedAt = f;
                    whole = false;
                    endPage();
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
                endPage();
            } else if (f == 4 * page) {
                endPage();
                ++page;
                document = documents(page);
                layout.TopPct = single.TopPct;
            }
        }
        if (f > d.figCount) program.currentFigure = f;
    } catch (...) {
        program.multiPlotPrinting = 0;
        throw;
    }
    program.multiPlotPrinting = 0;
    return whole;
}

} // namespace curvista
