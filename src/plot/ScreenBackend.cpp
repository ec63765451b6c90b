/*
 * Draws a finished FigureLayout in the page window. StartPage places the frame and plot picture
 * and sets the scale that the shape calls rely on, so it comes before them; Controls then places
 * labels, titles and key. The layout must hold its screen part, which ScreenProfile::PlacePage
 * creates, as it is read here without a test. The muted flag is shared by the shape calls, while
 * key samples go by their own otherRun mark.
 */
#include "plot/ScreenBackend.h"

#include "render/Palette.h"

#include <algorithm>
#include <array>

namespace curvista {

namespace {

// The screen is always in colour; another run's ink is muted.
QColor ScreenColour(int color, bool muted) {
    return muted ? MutedColor(color, true) : PaletteColor(color);
}

} // namespace

QColor ScreenBackend::Colour(int color) const {
    return ScreenColour(color, muted_);
}

void ScreenBackend::StartPage(const FigureLayout& layout) {
    page_.SetFrame(layout.screen->frame);
    page_.SetPlotPicture(layout.screen->plot);
    // The vertical scale runs from 100 at the top to 0 at the bottom, which turns y upwards.
    page_.PlotCanvas().SetScale(0, 100, 100, 0);
}

void ScreenBackend::SetMuted(bool muted) {
    // Colours are looked up at each call, so a change affects the shapes drawn afterwards, not
    // those already there.
    muted_ = muted;
    page_.PlotCanvas().SetThinLines(muted);
}

void ScreenBackend::PlotBox(float x1, float y1, float x2, float y2, int color, int fillStyle) {
    Canvas& target = page_.PlotCanvas();
    target.SetFillStyle(fillStyle);
    target.SetFillColor(Colour(color));
    target.Box(x1, y1, x2, y2, Colour(color), false);
}

void ScreenBackend::PlotCircle(float x, float y, float radius, int color, int fillStyle, bool arc,
                               float start, float end) {
    Canvas& target = page_.PlotCanvas();
    target.SetFillStyle(fillStyle);
    target.SetFillColor(Colour(color));
    target.Circle(x, y, radius, Colour(color), arc ? std::optional<double>(start) : std::nullopt,
                  arc ? std::optional<double>(end) : std::nullopt);
}

void ScreenBackend::PlotLine(float x1, float y1, float x2, float y2, int color) {
    page_.PlotCanvas().Line(x1, y1, x2, y2, Colour(color));
}

void ScreenBackend::PlotPolyline(const float* x, const float* y, int n, int color) {
    // The canvas takes doubles, so the points are widened into fixed arrays; n must not exceed
    // kPolylinePoints.
    std::array<double, kPolylinePoints> px, py;
    std::copy(x, x + n, px.begin());
    std::copy(y, y + n, py.begin());
    page_.PlotCanvas().Polyline(px.data(), py.data(), n, Colour(color));
}

void ScreenBackend::Symbol(float x, float y, const SymbolStrokes& shape, int color) {
    SymbolShape out;
    out.x = x;
    out.y = y;
    out.color = Colour(color);
    out.count = shape.count;
    for (int i = 0; i < shape.count; ++i) {
        const SymbolStroke& p = shape.strokes[static_cast<std::size_t>(i)];
        SymbolPart& q = out.parts[static_cast<std::size_t>(i)];
        if (p.kind == SymbolStroke::Kind::Circle) {
            // A circle is centred on the symbol's point and its x1 is the radius, not an offset.
            q = {SymbolPart::Kind::Circle, p.fillStyle, x, y, p.x1, 0, {}, {}};
            if (p.arc) {
                q.start = p.start;
                q.end = p.end;
            }
            continue;
        }
        // Offsets are added to the symbol's point: at 40, 60 a stroke from -1, 0 to 1, 0 runs from
        // 39, 60 to 41, 60.
        q = {p.kind == SymbolStroke::Kind::Box ? SymbolPart::Kind::Box : SymbolPart::Kind::Line,
             p.fillStyle,
             x + p.x1,
             y + p.y1,
             x + p.x2,
             y + p.y2,
             {},
             {}};
    }
    page_.PlotCanvas().Symbol(out);
}

void ScreenBackend::Controls(const FigureLayout& layout) {
    const ScreenLayout& screen = *layout.screen;
    for (const ScreenLayout::Label& label : screen.labels)
        page_.PlaceLabel(label.axis, label.index, label.place, label.caption);
    for (const ScreenLayout::Title& title : screen.titles) {
        // Hiding comes first, so a title without a place does not stay up from the figure before.
        page_.HideTitle(title.line);
        if (title.place) page_.ShowTitle(title.line, *title.place);
    }
    const PieEdges pie = MakePieEdges();
    for (const ScreenLayout::Key& key : screen.key) {
        page_.PlaceKeyPicture(key.index, key.picture);
        if (key.sample) {
            Canvas& sample = page_.KeyCanvas(key.index);
            sample.SetThinLines(key.otherRun);
            DrawKeySample(key.symbol, sample, ScreenColour(key.color, key.otherRun), pie);
        }
        // An entry of another run passes 0 in place of its line number.
        page_.PlaceKeyText(key.index, key.otherRun ? 0 : key.line, key.text, key.caption);
    }
}

} // namespace curvista
