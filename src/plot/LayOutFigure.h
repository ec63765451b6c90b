#pragma once

#include "data/Messages.h"
#include "plot/DeviceProfile.h"
#include "plot/FigureLayout.h"

#include <optional>
#include <string>

namespace curvista {

// Lays the figure out for the device the profile describes: page and plot area, page frame,
// polar grid or plot frame, the axis window (fixed or scaled from the data), ticks, axis
// numbers, titles, the data lines and the symbol key. A figure without a usable window gets its
// frame and titles only (WithoutData); one without a block in the graphics defaults is not laid
// out at all (Nothing). Ticks, grid marks or numbers beyond what an axis can show are left out
// with a warning; the scaling's own warnings go to messages too.
FigureLayout LayOutFigure(const FigureInputs& in, const DeviceProfile& profile, Messages& messages);

// Why the figure is not laid out at all (it has no block in the graphics defaults), or none.
std::optional<std::string> WhyNotLaidOut(const FigureInputs& in);

} // namespace curvista
