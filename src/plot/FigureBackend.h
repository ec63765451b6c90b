#pragma once

#include "plot/FigureLayout.h"
#include "plot/Symbols.h"

namespace curvista {

// The most points a data line hands to a backend at once.
inline constexpr int kPolylinePoints = 1024;

// A surface a laid-out figure is drawn on: the page window, a canvas (printer, PDF, SVG, PNG)
// or the plotter file. Coordinates are percent of the plot area (x to the right, y up); colours
// are palette numbers, pen styles and fill styles the settings' codes. The optional operations
// say what they do when a backend does not override them.
class FigureBackend {
public:
    virtual ~FigureBackend() = default;

    // Sets up the page of the figure: the surface's scale, the plotter's scaling, the window's
    // frame and plot picture. Before anything else is drawn.
    virtual void StartPage(const FigureLayout& layout) = 0;
    virtual void SetPenStyle(int style) = 0;
    // Optional: what follows, until muted is false again, is another run's drawing beneath the
    // figure, in muted ink and thinner lines; by default drawn as it comes.
    virtual void SetMuted(bool) {}
    // The frame around the page. Optional: a backend without a page form draws nothing.
    virtual void PageFrame(const FigureLayout&) {}
    virtual void PlotBox(float x1, float y1, float x2, float y2, int color, int fillStyle) = 0;
    // arc: from start to end angle (radians; a negative angle closes the pie with a radius).
    virtual void PlotCircle(float x, float y, float radius, int color, int fillStyle, bool arc,
                            float start, float end) = 0;
    virtual void PlotLine(float x1, float y1, float x2, float y2, int color) = 0;
    // Optional: the n - 1 segments between n points (at most kPolylinePoints), by default one
    // PlotLine each.
    virtual void PlotPolyline(const float* x, const float* y, int n, int color) {
        for (int k = 0; k + 1 < n; ++k)
            PlotLine(x[k], y[k], x[k + 1], y[k + 1], color);
    }
    // Optional: a symbol centred at (x, y) with the pen style set, by default its strokes one
    // by one through PlotBox, PlotCircle and PlotLine; a backend draws the same picture faster.
    virtual void Symbol(float x, float y, const SymbolStrokes& shape, int color);
    // Optional: a placed text; a backend whose texts are controls (the page window) has none.
    virtual void Text(const FigureLayout&, const PlacedText&) {}
    // Optional: after the lines, the controls of a backend that has them (the page window's
    // labels, title boxes and key); by default none.
    virtual void Controls(const FigureLayout&) {}
    // Optional: after everything; by default nothing.
    virtual void EndFigure(const FigureLayout&) {}
};

} // namespace curvista
