#pragma once

#include "plot/FigureBackend.h"
#include "plot/FigureLayout.h"

namespace curvista {

// Draws a laid-out figure on a backend, part after part as the layout gives them: page, page
// frame, polar grid or plot frame, ticks, numbers, titles, then each data line segment by
// segment with its pen style and symbols (clipped to the plot area when the layout says so),
// each followed by its key entry, and last the backend's own controls. A figure laid out as
// Nothing draws nothing; one WithoutData draws no lines and no key.
void DrawLayout(const FigureLayout& layout, FigureBackend& backend);

} // namespace curvista
