#include "app/FigureOutput.h"

#include "plot/FigureJobs.h"
#include "render/PlotterFile.h"

#include <filesystem>

namespace curvista {

namespace {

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
                                : LoadFigureForDrawing(program, f, program.data.figure,
                                                       program.data.currentIsPolar, messages, true);
        if (!loaded) {
            allWritten = false;
            continue;
        }
        try {
            const FigureInView view{f, program.data.figure, program.data.currentIsPolar};
            DrawResult result;
            if (format == ExportFormat::Hpgl) {
                result = WriteFigurePlotterFile(program, view, directory, paper, messages);
            } else {
                const std::string path =
                    (std::filesystem::path(directory.empty() ? "." : directory) /
                     ("FIGURE" + std::to_string(f) + Extension(format)))
                        .string();
                const PrintTarget target = format == ExportFormat::Pdf   ? PrintTarget::Pdf
                                           : format == ExportFormat::Svg ? PrintTarget::Svg
                                                                         : PrintTarget::Png;
                PrinterDocument document(target, path, paper);
                result = DrawFigureOnPaper(program, view, document, paper, messages);
                document.End();
            }
            if (result.drawn != Drawn::Whole) {
                messages.Warning(result.message);
                allWritten = false;
            }
        } catch (const OutputError& failure) {
            messages.Warning(failure.what());
            allWritten = false;
        }
    }
    return allWritten;
}

} // namespace curvista
