#pragma once

#include "plot/FigureBackend.h"
#include "render/Hpgl.h"

namespace curvista {

// The plotter file: HP-GL commands in twips of the printer's sheet, as 16-bit integers; pens
// carry the colours, characters are as wide as the texts say and charAspect times as high.
class PlotterBackend final : public FigureBackend {
public:
    PlotterBackend(HpglWriter& plotter, double paperWidth, double paperHeight, float charAspect)
        : w_(plotter), paperWidth_(paperWidth), paperHeight_(paperHeight), charAspect_(charAspect) {
    }

    void StartPage(const FigureLayout& layout) override;
    void SetPenStyle(int style) override { HpglLineType(w_, style); }
    void PageFrame(const FigureLayout& layout) override;
    void PlotBox(float x1, float y1, float x2, float y2, int color, int fillStyle) override;
    void PlotCircle(float x, float y, float radius, int color, int fillStyle, bool arc, float start,
                    float end) override;
    void PlotLine(float x1, float y1, float x2, float y2, int color) override;
    void PlotPolyline(const float* x, const float* y, int n, int color) override;
    void Text(const FigureLayout& layout, const PlacedText& text) override;

private:
    HpglWriter& w_;
    double paperWidth_, paperHeight_;
    float charAspect_;
    DeviceRect plot_;
};

} // namespace curvista
