// Scans the input as a plot file, then loads every figure the scan found.
#include "FuzzSupport.h"
#include "data/PlotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvista;
    MemoryFile file(data, size);
    PlotDirectory directory;
    try {
        ScanPlotFile(file.path(), directory);
    } catch (const DataFileError&) {
        return 0;
    }
    GraphicsDefaults defaults;
    defaults.grfMaxLines = directory.maxLineCount;
    QuietMessages messages;
    LoadedFigure figure;
    for (int f = 1; f <= directory.figCount; ++f) {
        try {
            LoadFigure(file.path(), f, directory, defaults, figure, messages);
        } catch (const DataFileError&) {
            continue;
        }
        // The point accessor and the line view must agree on every line's last point.
        for (int l = 1; l <= figure.lineCount; ++l) {
            const int m = figure.linePoints[l];
            if (m > 0 && figure.ptX(m, l) != figure.LineX(l).back()) __builtin_trap();
        }
    }
    return 0;
}
