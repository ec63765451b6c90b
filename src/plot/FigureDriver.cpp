/*
 * Runs a figure through two stages, a layout computed from the inputs and the profile, then its
 * drawing on the backend, and reports what the layout recorded.
 */
#include "plot/FigureDriver.h"

#include "plot/DrawLayout.h"
#include "plot/LayOutFigure.h"

namespace curvista {

DrawResult DrawFigure(const FigureInputs& in, const DeviceProfile& profile, FigureBackend& backend,
                      Messages& messages) {
    const FigureLayout layout = LayOutFigure(in, profile, messages);
    DrawLayout(layout, backend);
    return {layout.drawn, layout.message, layout.window, layout.polar,
            layout.other ? layout.other->note : std::string()};
}

} // namespace curvista
