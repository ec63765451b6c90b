/*
 * Reloads the other run's figure when the run or figure number differs from the last call.
 */
#include "ui/ComparedFigure.h"

namespace curvista {

bool ComparedFigure::Follow(const Program& program, int figNo, Messages& messages) {
    if (program.compared == run_ && figNo == figNo_) return false;
    const bool runChanged = program.compared != run_;
    run_ = program.compared;
    figNo_ = figNo;
    load_.reset();
    if (run_)
        load_ = std::make_unique<OtherRunFigureLoad>(*run_, figNo, program.data.defaults, messages);
    // A new figure number alone reloads but returns false.
    return runChanged;
}

} // namespace curvista
