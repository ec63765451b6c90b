#pragma once

#include "data/Messages.h"
#include "plot/ComparedRun.h"
#include "plot/Program.h"

#include <memory>

namespace curvista {

// The other run's figure a page window draws beneath its own, loaded again whenever the
// program's compared run (File > Compare With) or the window's figure changes.
class ComparedFigure {
public:
    // Follows program.compared for figure figNo; true when the compared run changed.
    bool Follow(const Program& program, int figNo, Messages& messages);
    // The other run's figure to draw with, none when there is no compare.
    const OtherRunFigure* View() const { return load_ ? &load_->View() : nullptr; }

private:
    std::shared_ptr<const ComparedRun> run_;
    int figNo_ = 0;
    std::unique_ptr<OtherRunFigureLoad> load_;
};

} // namespace curvista
