/*
 * Writes a figure's HPGL plot to a file that takes its place only on Commit. The writer passes its
 * bytes to the output file, and WritePlotterFileTo frames the caller's drawing with the plot's
 * start and end.
 */
#include "render/PlotterFile.h"

#include "render/ExportFormat.h"

#include <filesystem>

namespace curvista {

std::string PlotterFileName(int figure) {
    return ExportFileName(ExportFormat::Hpgl, figure);
}

std::string PlotterFilePath(const std::string& directory, int figure) {
    return (std::filesystem::path(directory) / PlotterFileName(figure)).string();
}

PlotterFileOutput::PlotterFileOutput(const std::string& path, WrittenFiles* later)
    : file_(path, "the plotter file ", later),
      writer_([this](std::string_view bytes) { file_.Write(bytes); }) {}

void PlotterFileOutput::Commit() {
    // Without this, the buffered tail of the plot would be missing from the committed file.
    writer_.Flush();
    file_.Commit();
}

void WritePlotterFile(const std::string& directory, int figure, float plotterRotation,
                      const std::function<bool(HpglWriter&)>& drawFigure) {
    WritePlotterFileTo(PlotterFilePath(directory, figure), plotterRotation, drawFigure);
}

void WritePlotterFileTo(const std::string& path, float plotterRotation,
                        const std::function<bool(HpglWriter&)>& drawFigure, WrittenFiles* later) {
    PlotterFileOutput file(path, later);
    HpglWriter& out = file.Writer();
    HpglStartPlot(out, plotterRotation);
    HpglSelectPen(out, 1);
    // Leaving without Commit abandons the start already written.
    if (!drawFigure(out)) return;
    HpglPageEnd(out);
    HpglSelectPen(out, 0);
    file.Commit();
}

} // namespace curvista
