/*
 * Draws a laid-out figure on a canvas, turning percentages of the page or plot area into paper
 * coordinates with OnRect. StartPage must run first, since it sets the scale and the plot area
 * that the plot calls and symbols use. Colour depends on two states, the paper's colour setting
 * and whether the other run's muted lines are being drawn, and the canvas keeps fonts and styles
 * from one call to the next.
 */
#include "plot/PaperBackend.h"

#include "plot/StackedWords.h"
#include "render/PageGeometry.h"
#include "render/Palette.h"
#include "render/TextCodec.h"

namespace curvista {

std::optional<QColor> PaperBackend::Colour(int color) const {
    // Muting is tested first, so muted lines get a colour from MutedColor even on monochrome
    // paper; otherwise monochrome gives no colour at all.
    if (muted_) return MutedColor(color, inColour_);
    if (!inColour_) return std::nullopt;
    return PaletteColor(color);
}

std::optional<QColor> PaperBackend::Ink(int color) {
    const std::optional<QColor> ink = Colour(color);
    // Without a colour the canvas keeps its previous fill colour.
    if (ink) canvas_.SetFillColor(*ink);
    return ink;
}

void PaperBackend::SetMuted(bool muted) {
    muted_ = muted;
    canvas_.SetThinLines(muted);
}

void PaperBackend::StartPage(const FigureLayout& layout) {
    // The top edge is paperHeight_ and the bottom 0, which makes y run upwards as in the layout.
    canvas_.SetScale(0, paperHeight_, paperWidth_, 0);
    // A print-all page's figures share one canvas: the style of one figure's last line must
    // not reach the next one's frame.
    canvas_.SetDrawStyle(0);
    plot_ = layout.plot;
}

void PaperBackend::PageFrame(const FigureLayout& layout) {
    const PagePoint a = OnRect(layout.page, 0, 0);
    const PagePoint b = OnRect(layout.page, 100, 100);
    canvas_.Box(a.x, a.y, b.x, b.y, std::nullopt, true);
}

void PaperBackend::PlotBox(float x1, float y1, float x2, float y2, int color, int fillStyle) {
    const PagePoint a = OnRect(plot_, x1, y1);
    const PagePoint b = OnRect(plot_, x2, y2);
    canvas_.SetFillStyle(fillStyle);
    canvas_.Box(a.x, a.y, b.x, b.y, Ink(color), false);
}

void PaperBackend::PlotCircle(float x, float y, float radius, int color, int fillStyle, bool arc,
                              float start, float end) {
    const PagePoint p = OnRect(plot_, x, y);
    canvas_.SetFillStyle(fillStyle);
    // The radius is a percentage of the plot's width in both directions, so the circle stays round
    // on an oblong plot: 25 on a width of 8000 gives 2000.
    canvas_.Circle(p.x, p.y, radius / 100.0 * plot_.Width, Ink(color),
                   arc ? std::optional<double>(start) : std::nullopt,
                   arc ? std::optional<double>(end) : std::nullopt);
}

void PaperBackend::PlotLine(float x1, float y1, float x2, float y2, int color) {
    const PagePoint a = OnRect(plot_, x1, y1);
    const PagePoint b = OnRect(plot_, x2, y2);
    canvas_.Line(a.x, a.y, b.x, b.y, Ink(color));
}

void PaperBackend::PlotPolyline(const float* x, const float* y, int n, int color) {
    // The points go over still in percent, with the plot rectangle to place them in, unlike the
    // single line above.
    canvas_.PolylineInRect(x, y, n, plot_, Ink(color));
}

void PaperBackend::Symbol(float x, float y, const SymbolStrokes& shape, int color) {
    const DeviceRect& r = plot_;
    SymbolShape out;
    const PagePoint centre = OnRect(r, x, y);
    out.x = centre.x;
    out.y = centre.y;
    // Colour is used rather than Ink because the shape carries its own colour, so the canvas fill
    // colour is left alone.
    out.color = Colour(color);
    out.count = shape.count;
    for (int i = 0; i < shape.count; ++i) {
        const SymbolStroke& p = shape.strokes[static_cast<std::size_t>(i)];
        SymbolPart& q = out.parts[static_cast<std::size_t>(i)];
        q.fillStyle = p.fillStyle;
        if (p.kind == SymbolStroke::Kind::Circle) {
            q.kind = SymbolPart::Kind::Circle;
            q.x1 = centre.x;
            q.y1 = centre.y;
            // For a circle, x2 holds the radius, scaled by the plot's width as in PlotCircle, and
            // y2 is not set.
            q.x2 = p.x1 / 100.0 * r.Width;
            if (p.arc) {
                q.start = p.start;
                q.end = p.end;
            }
            continue;
        }
        q.kind = p.kind == SymbolStroke::Kind::Box ? SymbolPart::Kind::Box : SymbolPart::Kind::Line;
        // Stroke offsets are percentages of the plot area added to the symbol's centre: a box from
        // -1 to 1 around x = 50 spans 49 to 51.
        const PagePoint a = OnRect(r, x + p.x1, y + p.y1);
        const PagePoint b = OnRect(r, x + p.x2, y + p.y2);
        q.x1 = a.x;
        q.y1 = a.y;
        q.x2 = b.x;
        q.y2 = b.y;
    }
    canvas_.Symbol(out);
}

void PaperBackend::Text(const FigureLayout& layout, const PlacedText& text) {
    // A font set here stays on the canvas, so a later text without its own name or size is printed
    // with it.
    if (text.fontName) canvas_.SetFontName(ToQString(*text.fontName));
    if (text.fontSize) canvas_.SetFontSize(*text.fontSize);
    const PagePoint p =
        OnRect(text.area == PlacedText::Area::Page ? layout.page : layout.plot, text.x, text.y);
    canvas_.SetCurrent(p.x, p.y);
    if (!text.stacked) {
        canvas_.Print(ToQString(text.text));
        return;
    }
    for (const std::string& word : StackedWords(text.text)) {
        // Returning x to the start gives the stacked words a common left edge, while y carries on
        // from where the last Print left it.
        canvas_.SetCurrentX(p.x);
        canvas_.Print(ToQString(word, text.text));
    }
}

void PaperBackend::EndFigure(const FigureLayout& layout) {
    // Sets the font that the next figure on the same canvas starts with; an absent value leaves
    // the current one.
    if (layout.endFontName) canvas_.SetFontName(ToQString(*layout.endFontName));
    if (layout.endFontSize) canvas_.SetFontSize(*layout.endFontSize);
}

} // namespace curvista
