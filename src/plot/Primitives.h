#pragma once

#include "plot/FigureDevice.h"

#include <string>

namespace curvista {

// The drawing primitives of a figure on the context's device, in percent of the page rectangle
// (Page*) or of the plot area (Plot*), x to the right and y up on every device; the page
// primitives have no screen form. Pen styles are set by the callers.
//
// Mapping: the printer draws in twips of its page; the plotter's coordinates are those twips
// taken down to the integer below (plot-area text: rounded half to even), clamped to the
// plotter's 16-bit range; the screen's plot picture has the scale 0..100 itself.

// Sets the page of the figure: the frame control on the screen; the printer's user scale
// (twips, y up) and printerPage; the plotter's scaling command and plotterPage.
inline void SetupPage(DrawContext& c) {
    c.device.SetupPage(c);
}
// Sets the plot area inside the page: the plot picture on the screen (cleared, scale 0..100
// with y up), printerPlot, plotterPlot. A polar figure gets a square area.
inline void SetupPlotArea(DrawContext& c) {
    c.device.SetupPlotArea(c);
}

// The pen style code of the lines that follow: the plot picture's or the printer's draw style,
// or the plotter's line-type command.
inline void SetPenStyle(DrawContext& c, int style) {
    c.device.SetPenStyle(c, style);
}

inline void PageBox(float x1, float y1, float x2, float y2, DrawContext& c) {
    c.device.PageBox(c, x1, y1, x2, y2);
}
// mode 0 one line; any other mode one word per line (upright titles). Empty text draws
// nothing; an empty font name or a size of 0 or less keeps the printer's font.
inline void PageText(int mode, float x, float y, const std::string& text,
                     const std::string& fontName, float fontSize, DrawContext& c) {
    c.device.PageText(c, mode, x, y, text, fontName, fontSize);
}

// fillStyle 0 solid, 1 transparent.
inline void PlotBox(float x1, float y1, float x2, float y2, DrawContext& c, int color,
                    int fillStyle) {
    c.device.PlotBox(c, x1, y1, x2, y2, color, fillStyle);
}
// arcFlag not 0: an arc or pie from start to end angle (radians; a negative angle closes the
// pie with a radius), the halves coming out on the same side on every device.
inline void PlotCircle(float x, float y, float radius, DrawContext& c, int color, int fillStyle,
                       int arcFlag, float start, float end) {
    c.device.PlotCircle(c, x, y, radius, color, fillStyle, arcFlag, start, end);
}
inline void PlotLine(float x1, float y1, float x2, float y2, DrawContext& c, int color) {
    c.device.PlotLine(c, x1, y1, x2, y2, color);
}
inline void PlotText(float x, float y, const std::string& text, const std::string& fontName,
                     float fontSize, DrawContext& c) {
    c.device.PlotText(c, x, y, text, fontName, fontSize);
}

} // namespace curvista
