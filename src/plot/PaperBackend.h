#pragma once

#include "plot/FigureBackend.h"
#include "render/Canvas.h"

namespace curvista {

// Paper: a printer's canvas (the system printer, a PDF, SVG or PNG page), in twips of the sheet
// with y up; lines and symbols in the figure's line colours when inColour, else in black.
class PaperBackend final : public FigureBackend {
public:
    PaperBackend(Canvas& canvas, double paperWidth, double paperHeight, bool inColour)
        : canvas_(canvas), paperWidth_(paperWidth), paperHeight_(paperHeight), inColour_(inColour) {
    }

    void StartPage(const FigureLayout& layout) override;
    void SetPenStyle(int style) override { canvas_.SetDrawStyle(style); }
    void SetMuted(bool muted) override;
    void PageFrame(const FigureLayout& layout) override;
    void PlotBox(float x1, float y1, float x2, float y2, int color, int fillStyle) override;
    void PlotCircle(float x, float y, float radius, int color, int fillStyle, bool arc, float start,
                    float end) override;
    void PlotLine(float x1, float y1, float x2, float y2, int color) override;
    void PlotPolyline(const float* x, const float* y, int n, int color) override;
    void Symbol(float x, float y, const SymbolStrokes& shape, int color) override;
    void Text(const FigureLayout& layout, const PlacedText& text) override;
    void EndFigure(const FigureLayout& layout) override;

private:
    // The colour shapes are drawn in (none: the foreground), also set as the fill colour.
    std::optional<QColor> Ink(int color);
    // The same without setting the fill colour.
    std::optional<QColor> Colour(int color) const;

    Canvas& canvas_;
    double paperWidth_, paperHeight_;
    bool inColour_;
    bool muted_ = false;
    DeviceRect plot_;
};

} // namespace curvista
