#include "app/FigureOutput.h"

#include "data/FigureTexts.h"
#include "data/TextRoutines.h"
#include "plot/FigureDriver.h"
#include "render/Hpgl.h"
#include "render/PlotterFile.h"

#include <filesystem>

namespace curvista {

namespace {

DrawContext MakeContext(Program& program, Device device, Paper paper) {
    DrawContext c(device, program.data.plt, program.geometry);
    c.paperWidth = paper.width;
    c.paperHeight = paper.height;
    c.multiPlotPrinting = program.multiPlotPrinting;
    c.multiPlotLayout = program.multiPlotLayout;
    c.currentIsPolar = program.data.currentIsPolar;
    return c;
}

void Draw(Program& program, int figNo, DrawContext& c, Messages& messages) {
    FigureContext f{c,       program.data.pol, figNo, program.data.figure, program.data.defaults,
                    messages};
    DrawFigure(f, program.keptAxisWindow);
}

std::string Extension(ExportFormat format) {
    switch (format) {
    case ExportFormat::Hpgl:
        return ".HP";
    case ExportFormat::Pdf:
        return ".pdf";
    case ExportFormat::Svg:
        return ".svg";
    case ExportFormat::Png:
        return ".png";
    }
    return "";
}

} // namespace

bool LoadFigureForDrawing(Program& program, int figNo, Messages& messages, bool trimTitles) {
    DataFiles& d = program.data;
    LoadFigure(d.paths.plotFileName, figNo, d.directory, d.defaults, d.figure, messages);
    if (figNo == -1) return false;
    if (trimTitles) {
        for (std::string* title : {&d.figure.figTopTitle, &d.figure.figLegend, &d.figure.figYTitle,
                                   &d.figure.figXTitle, &d.figure.figBottomTitle})
            TrimLeadingBlanks(*title);
    }
    PrepareFigureTexts(figNo, d.figure, d.defaults, d.plt, d.currentIsPolar);
    return true;
}

void DrawFigureOnPaper(Program& program, int figNo, Canvas& page, Paper paper, Messages& messages) {
    DrawContext c = MakeContext(program, Device::Printer, paper);
    c.printer = &page;
    Draw(program, figNo, c, messages);
}

void WriteFigurePlotterFile(Program& program, int figNo, const std::string& directory, Paper paper,
                            Messages& messages) {
    WritePlotterFile(directory, figNo, program.data.plt.plotterRotation, [&](HpglWriter& w) {
        DrawContext c = MakeContext(program, Device::Hpgl, paper);
        c.plotter = &w;
        Draw(program, figNo, c, messages);
    });
}

std::vector<int> FiguresToExport(const PlotDirectory& directory, int figNo) {
    std::vector<int> figures;
    for (int f = 1; f <= directory.figCount; ++f)
        if (figNo != 0 ? f == figNo : directory.figIsDummy[f] == 0) figures.push_back(f);
    return figures;
}

bool ExportFigures(Program& program, ExportFormat format, const std::vector<int>& figures,
                   const std::string& directory, Paper paper, Messages& messages,
                   std::optional<bool> firstLoaded) {
    bool allWritten = true;
    for (const int f : figures) {
        program.currentFigure = f;
        const bool loaded = f == figures.front() && firstLoaded
                                ? *firstLoaded
                                : LoadFigureForDrawing(program, f, messages, true);
        if (!loaded) {
            allWritten = false;
            continue;
        }
        try {
            if (format == ExportFormat::Hpgl) {
                WriteFigurePlotterFile(program, f, directory, paper, messages);
                continue;
            }
            const std::string path = (std::filesystem::path(directory.empty() ? "." : directory) /
                                      ("FIGURE" + std::to_string(f) + Extension(format)))
                                         .string();
            const PrintTarget target = format == ExportFormat::Pdf   ? PrintTarget::Pdf
                                       : format == ExportFormat::Svg ? PrintTarget::Svg
                                                                     : PrintTarget::Png;
            PrinterDocument document(target, path, paper);
            DrawFigureOnPaper(program, f, document.canvas(), paper, messages);
            document.End();
        } catch (const std::runtime_error& failure) {
            messages.Warning(failure.what());
            allWritten = false;
        }
    }
    return allWritten;
}

} // namespace curvista
