#pragma once

#include "render/DrawContext.h"

#include <string>

namespace curvista {

// The drawing primitives of a figure, in percent of the page rectangle (Page*) or of the plot
// area (Plot*), x to the right and y up on every device. Each draws on the context's device
// only; the page primitives have no screen form. Pen styles are set by the callers.
//
// Mapping: the printer draws in twips of its page; the plotter's coordinates are those twips
// taken down to the integer below (plot-area text: rounded half to even), clamped to the
// plotter's 16-bit range; the screen's plot picture has the scale 0..100 itself.

// The pen style code of the lines that follow: the plot picture's or the printer's draw style,
// or the plotter's line-type command.
void SetPenStyle(DrawContext& c, int style);

void PageBox(float x1, float y1, float x2, float y2, DrawContext& c);
// mode 0 one line; any other mode one word per line (upright titles). Empty text draws
// nothing; an empty font name or a size of 0 or less keeps the printer's font.
void PageText(int mode, float x, float y, const std::string& text, const std::string& fontName,
              float fontSize, DrawContext& c);

// fillStyle 0 solid, 1 transparent.
void PlotBox(float x1, float y1, float x2, float y2, DrawContext& c, int color, int fillStyle);
// arcFlag not 0: an arc or pie from start to end angle (radians; a negative angle closes the
// pie with a radius), the halves coming out on the same side on every device.
void PlotCircle(float x, float y, float radius, DrawContext& c, int color, int fillStyle,
                int arcFlag, float start, float end);
void PlotLine(float x1, float y1, float x2, float y2, DrawContext& c, int color);
void PlotText(float x, float y, const std::string& text, const std::string& fontName,
              float fontSize, DrawContext& c);

} // namespace curvista
