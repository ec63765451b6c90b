#include "plot/ComparedRun.h"

#include <utility>

namespace curvista {

ComparedRun::ComparedRun(std::string path, std::string name)
    : path_(std::move(path)), name_(std::move(name)) {
    ScanPlotFile(path_, directory_);
}

OtherRunFigureLoad::OtherRunFigureLoad(const ComparedRun& run, int figNo,
                                       const GraphicsDefaults& defaults, Messages& messages) {
    view_.name = run.name_;
    const PlotDirectory& d = run.directory_;
    if (figNo < 1 || figNo > d.figCount || d.figIsDummy[figNo] != 0) return;
    try {
        if (LoadFigure(run.path_, figNo, d, defaults, figure_, messages)) view_.figure = &figure_;
    } catch (const DataFileError& failure) {
        // The other run only accompanies the figure: it is drawn alone, and the user told why.
        messages.Warning(failure.what());
    }
}

} // namespace curvista
