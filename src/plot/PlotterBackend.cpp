/*
 * Turns a placed figure into HP-GL commands: positions in percent become twips of the sheet, then
 * 16-bit integers, and go to the writer in the order of the calls. StartPage must come first, as
 * it sends the scale and keeps the plot rectangle that the shapes and key texts use. The page
 * frame and page texts take their rectangle from the layout passed with each call. Colour
 * arguments are ignored here.
 */
#include "plot/PlotterBackend.h"

#include "plot/StackedWords.h"
#include "render/PageGeometry.h"

#include <algorithm>
#include <cmath>

namespace curvista {

namespace {

// Plotter coordinates are 16-bit integers; a point far off the page is held at the limit so
// that the file stays valid.
int PlotterFloor(double v) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too and
    // becomes 0.
    if (!(v > -32768.0)) return std::isnan(v) ? 0 : -32768;
    // Both limits are tested before the cast, because converting a double outside the range of int
    // is undefined.
    if (v >= 32767.0) return 32767;
    // Truncation, stepped down for negative fractions: std::floor is a library call on the
    // baseline instruction set, and this runs for every end of every segment.
    const int truncated = static_cast<int>(v);
    // -2.5 truncates to -2, which is greater, so the result is -3; 2.7 stays 2 and -3.0 stays -3.
    return truncated > v ? truncated - 1 : truncated;
}
int PlotterRound(double v) {
    // An infinite value becomes 0 here, whereas PlotterFloor holds it at the limit.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -32768.0, 32767.0)));
}

// The plotter's scaling command takes 16-bit integers.
int ToPlotterUnits(double twips) {
    return static_cast<int>(std::nearbyint(std::clamp(twips, 0.0, 32767.0)));
}

// The plotter's line spacing for stacked words: one and a half character heights.
double PlotterLineStep(float charWidth, float aspect) {
    // The absolute value keeps the step from turning negative, so words run down the page for
    // either sign. A width of 0.2 with an aspect of 1.5 gives about 255.
    return 1.5 * std::abs(static_cast<double>(aspect) * charWidth) * 567.0;
}

// Each side starts where the one before ended, and the last returns to the first corner.
void Outline(HpglWriter& w, int x1, int y1, int x2, int y2) {
    HpglLine(w, x1, y1, x1, y2);
    HpglLine(w, x1, y2, x2, y2);
    HpglLine(w, x2, y2, x2, y1);
    HpglLine(w, x2, y1, x1, y1);
}

} // namespace

void PlotterBackend::StartPage(const FigureLayout& layout) {
    HpglScale(w_, 0, ToPlotterUnits(paperWidth_), 0, ToPlotterUnits(paperHeight_));
    plot_ = layout.plot;
}

void PlotterBackend::PageFrame(const FigureLayout& layout) {
    const PagePoint a = OnRect(layout.page, 0, 0);
    const PagePoint b = OnRect(layout.page, 100, 100);
    Outline(w_, PlotterFloor(a.x), PlotterFloor(a.y), PlotterFloor(b.x), PlotterFloor(b.y));
}

void PlotterBackend::PlotBox(float x1, float y1, float x2, float y2, int, int fillStyle) {
    const PagePoint a = OnRect(plot_, x1, y1);
    const PagePoint b = OnRect(plot_, x2, y2);
    // Rounding the corners before choosing fill or outline gives both the same integer edges.
    const int X1 = PlotterFloor(a.x), Y1 = PlotterFloor(a.y);
    const int X2 = PlotterFloor(b.x), Y2 = PlotterFloor(b.y);
    if (fillStyle == 0)
        HpglFilledRect(w_, X1, Y1, X2, Y2);
    else
        Outline(w_, X1, Y1, X2, Y2);
}

void PlotterBackend::PlotCircle(float x, float y, float radius, int, int fillStyle, bool arc,
                                float start, float end) {
    const PagePoint p = OnRect(plot_, x, y);
    const int X = PlotterFloor(p.x), Y = PlotterFloor(p.y);
    const int R = PlotterFloor(radius / 100.0 * plot_.Width);
    if (!arc && fillStyle == 0) {
        HpglWedge(w_, X, Y, R, 0.0f, 360.0f);
    } else if (arc && fillStyle == 0) {
        constexpr float kDegreesPerRadian = 57.296f;
        // The angles arrive in radians and the wedge takes degrees: from 0.5 to 2.0 the sweep is
        // about 85.9. Its sign is that of end minus start.
        const float sweep = static_cast<float>((double(end) - start) * kDegreesPerRadian);
        const float from =
            static_cast<float>((sweep < 0 ? start : end) * double(kDegreesPerRadian));
        HpglWedge(w_, X, Y, R, from, sweep);
    } else {
        HpglCircle(w_, X, Y, R);
    }
}

void PlotterBackend::PlotLine(float x1, float y1, float x2, float y2, int) {
    const PagePoint a = OnRect(plot_, x1, y1);
    const PagePoint b = OnRect(plot_, x2, y2);
    HpglLine(w_, PlotterFloor(a.x), PlotterFloor(a.y), PlotterFloor(b.x), PlotterFloor(b.y));
}

void PlotterBackend::PlotPolyline(const float* x, const float* y, int n, int) {
    int fromX = 0, fromY = 0;
    for (int k = 0; k < n; ++k) {
        const PagePoint p = OnRect(plot_, x[k], y[k]);
        const int toX = PlotterFloor(p.x), toY = PlotterFloor(p.y);
        // The first point only sets the start, so a polyline of no points or one draws nothing.
        if (k > 0) HpglLine(w_, fromX, fromY, toX, toY);
        fromX = toX;
        fromY = toY;
    }
}

void PlotterBackend::Text(const FigureLayout& layout, const PlacedText& text) {
    const float size = text.fontSize.value_or(0);
    if (text.area == PlacedText::Area::Plot) {
        // Texts in the plot area (the key) are placed to the nearest unit.
        HpglCharSize(w_, size, charAspect_);
        const PagePoint p = OnRect(plot_, text.x, text.y);
        HpglMoveTo(w_, PlotterRound(p.x), PlotterRound(p.y));
        HpglLabel(w_, text.text);
        return;
    }
    // The direction stays in force in the plotter until it is changed, which is why it is put back
    // at the end of this method.
    if (text.upright) HpglDirection(w_, 0, 1);
    if (!text.text.empty()) {
        HpglCharSize(w_, size, charAspect_);
        const PagePoint p = OnRect(layout.page, text.x, text.y);
        const int X = PlotterFloor(p.x), Y = PlotterFloor(p.y);
        HpglMoveTo(w_, X, Y);
        if (!text.stacked) {
            HpglLabel(w_, text.text);
        } else {
            const double step = PlotterLineStep(size, charAspect_);
            // Kept as a double so that the rounding of one line does not add to the next: from
            // 5000 with a step of 255.15 the words go to 5000, 4744 and 4489.
            double lineY = Y;
            for (const std::string& word : StackedWords(text.text)) {
                HpglMoveTo(w_, X, PlotterFloor(lineY));
                HpglLabel(w_, word);
                lineY -= step;
            }
        }
    }
    // Without this, every later label would run upwards as well.
    if (text.upright) HpglDirection(w_, 1, 0);
}

} // namespace curvista
