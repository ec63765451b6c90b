#pragma once

#include "data/Messages.h"
#include "plot/DeviceProfile.h"
#include "plot/FigureBackend.h"
#include "plot/FigureLayout.h"

#include <string>

namespace curvista {

// What a drawing showed: how much of the figure (what is not Whole is a failure of the request
// to draw it, and message names the figure and the reason for the caller to show), the axis
// window it was drawn in, and whether it was drawn as polar.
struct DrawResult {
    Drawn drawn = Drawn::Whole;
    std::string message;
    AxisWindow window;
    bool polar = false;
    // What of another run drawn with it did not match ("" when it matched or there is none).
    std::string otherRunNote;
};

// The figure laid out for the profile's device and drawn on the backend.
DrawResult DrawFigure(const FigureInputs& in, const DeviceProfile& profile, FigureBackend& backend,
                      Messages& messages);

} // namespace curvista
