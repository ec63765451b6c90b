#pragma once

#include "plot/FigureBackend.h"
#include "render/ScreenPage.h"

namespace curvista {

// The page window: the figure's shapes on its plot picture (scale 0..100, y up) in the line
// colours, and its labels, title boxes and key controls placed as the layout says.
class ScreenBackend final : public FigureBackend {
public:
    explicit ScreenBackend(ScreenPage& page) : page_(page) {}

    void StartPage(const FigureLayout& layout) override;
    void SetPenStyle(int style) override { page_.PlotCanvas().SetDrawStyle(style); }
    void SetMuted(bool muted) override;
    void PlotBox(float x1, float y1, float x2, float y2, int color, int fillStyle) override;
    void PlotCircle(float x, float y, float radius, int color, int fillStyle, bool arc, float start,
                    float end) override;
    void PlotLine(float x1, float y1, float x2, float y2, int color) override;
    void PlotPolyline(const float* x, const float* y, int n, int color) override;
    void Symbol(float x, float y, const SymbolStrokes& shape, int color) override;
    void Controls(const FigureLayout& layout) override;

private:
    QColor Colour(int color) const;

    ScreenPage& page_;
    bool muted_ = false;
};

} // namespace curvista
