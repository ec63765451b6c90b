#pragma once

#include "data/GraphicsDefaults.h"
#include "data/Messages.h"
#include "data/PlotFile.h"
#include "plot/OtherRun.h"

#include <string>

namespace curvista {

// Another run's plot file that figures are compared with: its directory, scanned once, from
// which each drawing loads the figure of its own number.
class ComparedRun {
public:
    // Scans the plot file at path; a file that cannot be read throws DataFileError. name is what
    // marks the run's key entries.
    ComparedRun(std::string path, std::string name);

    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }

private:
    friend class OtherRunFigureLoad;
    std::string path_, name_;
    PlotDirectory directory_;
};

// The other run's figure of one number, loaded for one drawing; it lives as long as the drawing
// that uses View().
class OtherRunFigureLoad {
public:
    // Loads figure figNo of run (a figure the run has not, a dummy or one that cannot be read
    // counts as lacking; a read failure's message goes to messages).
    OtherRunFigureLoad(const ComparedRun& run, int figNo, const GraphicsDefaults& defaults,
                       Messages& messages);
    OtherRunFigureLoad(const OtherRunFigureLoad&) = delete;
    OtherRunFigureLoad& operator=(const OtherRunFigureLoad&) = delete;

    const OtherRunFigure& View() const { return view_; }

private:
    LoadedFigure figure_;
    OtherRunFigure view_;
};

} // namespace curvista
