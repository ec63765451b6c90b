#pragma once

#include "data/DisplaySettings.h"
#include "plot/AxisWindow.h"
#include "plot/DrawContext.h"

#include <string>

namespace curvista {

struct FigureContext;
struct GrfLine;
struct SymbolStrokes;

// The size of the plot area in its device's units.
struct PlotSize {
    double width, height;
};

// The most points a data line hands to a device at once.
inline constexpr int kPolylinePoints = 1024;

// One device a figure is drawn on: the screen's page window, paper (the printer, PDF, SVG and
// PNG pages) or the plotter file. Each is one table of operations the composition calls, and
// the composition asks nothing of a device but through it: the page and the plot area, the
// primitives in percent (x to the right, y up), the pen style, and the parts of a figure each
// device lays out in its own way (axis numbers, titles, the symbol key). The surface drawn on
// is the context's: the page window, the printer's canvas or the plotter writer.
class FigureDevice {
public:
    virtual ~FigureDevice() = default;

    // The page of the figure, then the plot area inside it (square for a polar figure).
    virtual void SetupPage(DrawContext& c) const = 0;
    virtual void SetupPlotArea(DrawContext& c) const = 0;
    virtual PlotSize PlotAreaSize(const DrawContext& c) const = 0;
    // Whether the figure's lines are clipped to the plot area and their key entries drawn
    // with them; the screen's plot picture clips by itself and has a key of its own.
    virtual bool ClipsLines() const = 0;

    // Before anything of a figure is drawn.
    virtual void StartFigure(DrawContext& c) const = 0;
    virtual void SetPenStyle(DrawContext& c, int style) const = 0;
    virtual void PageBox(DrawContext& c, float x1, float y1, float x2, float y2) const = 0;
    virtual void PageText(DrawContext& c, int mode, float x, float y, const std::string& text,
                          const std::string& fontName, float fontSize) const = 0;
    virtual void PlotBox(DrawContext& c, float x1, float y1, float x2, float y2, int color,
                         int fillStyle) const = 0;
    virtual void PlotCircle(DrawContext& c, float x, float y, float radius, int color,
                            int fillStyle, int arcFlag, float start, float end) const = 0;
    virtual void PlotLine(DrawContext& c, float x1, float y1, float x2, float y2,
                          int color) const = 0;
    // The n - 1 segments PlotLine draws between n points in turn (n at most kPolylinePoints),
    // handed over at once.
    virtual void PlotPolyline(DrawContext& c, const float* x, const float* y, int n,
                              int color) const {
        for (int k = 0; k + 1 < n; ++k)
            PlotLine(c, x[k], y[k], x[k + 1], y[k + 1], color);
    }
    virtual void PlotText(DrawContext& c, float x, float y, const std::string& text,
                          const std::string& fontName, float fontSize) const = 0;
    // A symbol centred at (x, y) with the pen style already set: the same picture as its
    // strokes drawn by PlotBox, PlotCircle and PlotLine, as fast as the device draws it.
    virtual void Symbol(DrawContext& c, float x, float y, const SymbolStrokes& shape,
                        int color) const = 0;

    // The numbers of the major divisions of an x-y figure, and a polar figure's labels.
    virtual void AxisNumbers(DrawContext& c, const AxisWindow& w) const = 0;
    virtual void PolarNumbers(DrawContext& c, const std::string& divisionText,
                              const PolSettings& pol) const = 0;
    virtual void Titles(FigureContext& f, bool polar) const = 0;
    // Where the first key entry of the lines stands (percent of the plot area), and one entry
    // drawn with its line: the symbol at (left, keyY) and the text; keyY steps down.
    virtual float KeyTop(const PltSettings& s) const = 0;
    virtual void KeyEntry(FigureContext& f, const GrfLine& line, const std::string& text,
                          float symbolHalfHeight, float& keyY) const = 0;
    // After the lines: a key of the device's own.
    virtual void FinishKey(FigureContext& f) const = 0;
};

} // namespace curvista
