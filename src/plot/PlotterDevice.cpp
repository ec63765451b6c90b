// The plotter file: HP-GL commands in twips of the printer's page, as 16-bit integers.
#include "plot/AxisNumbers.h"
#include "plot/FigureContext.h"
#include "plot/FigureDevice.h"
#include "plot/StackedWords.h"
#include "plot/Symbols.h"
#include "plot/Titles.h"
#include "render/Hpgl.h"
#include "render/PageGeometry.h"

#include <algorithm>
#include <cmath>

namespace curvista {

namespace {

// Plotter coordinates are 16-bit integers; a point far off the page is held at the limit so
// that the file stays valid.
int PlotterFloor(double v) {
    // NaN fails the comparison and so enters this branch, where it becomes 0; -40000 becomes
    // -32768.
    if (!(v > -32768.0)) return std::isnan(v) ? 0 : -32768;
    // Must stand before the cast below, which has no defined result for a double that does not fit
    // an int.
    if (v >= 32767.0) return 32767;
    // Truncation, stepped down for negative fractions: std::floor is a library call on the
    // baseline instruction set, and this runs for every end of every segment.
    const int truncated = static_cast<int>(v);
    // Only a negative value with a fraction is greater after truncation: -0.25 becomes 0 and is
    // stepped down to -1, while 0.75 stays 0.
    return truncated > v ? truncated - 1 : truncated;
}
int PlotterRound(double v) {
    // Infinity and NaN both give 0. Finite values are limited first and then rounded to the
    // nearest integer, so 99.6 becomes 100 where PlotterFloor gives 99.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -32768.0, 32767.0)));
}

// The plotter's scaling command takes 16-bit integers.
int ToPlotterUnits(double twips) {
    // Paper longer than the range is held at its end: 40000 twips are sent as 32767.
    return static_cast<int>(std::nearbyint(std::clamp(twips, 0.0, 32767.0)));
}

// The plotter's line spacing for stacked words: one and a half character heights.
double PlotterLineStep(float charWidth, float aspect) {
    // The character height is the width times the aspect, so the spacing grows with both: a width
    // of 0.3 and an aspect of 2 give about 510.
    return 1.5 * std::abs(static_cast<double>(aspect) * charWidth) * 567.0;
}

// Draws the four sides as separate lines running round the box, so each begins at the end of the
// last.
void Outline(HpglWriter& w, int x1, int y1, int x2, int y2) {
    HpglLine(w, x1, y1, x1, y2);
    HpglLine(w, x1, y2, x2, y2);
    HpglLine(w, x2, y2, x2, y1);
    HpglLine(w, x2, y1, x1, y1);
}

// Keeps no state: the writer, the settings and the plotter's own page and plot rectangles are all
// reached through the DrawContext. SetupPage, then SetupPlotArea, must have run before anything is
// drawn.
class Plotter final : public FigureDevice {
public:
    void SetupPage(DrawContext& c) const override {
        // Sent before any drawing, since the coordinates that follow are in twips and mean nothing
        // to the plotter until it knows this scale. The scale covers the whole sheet, not just the
        // page rectangle.
        HpglScale(*c.plotter, 0, ToPlotterUnits(c.paperWidth), 0, ToPlotterUnits(c.paperHeight));
        // The page always follows the plotter's layout in the settings; a cell in the context is
        // not looked at.
        c.geometry.plotterPage = PageOnPaper(c.paperWidth, c.paperHeight, c.plt.plotterPageLayout);
    }
    void SetupPlotArea(DrawContext& c) const override {
        // Reads plotterPage, so it depends on SetupPage having filled it.
        c.geometry.plotterPlot =
            PlotOnPage(c.geometry.plotterPage, c.plt.plotterPlotLayout, c.polar);
    }
    PlotSize PlotAreaSize(const DrawContext& c) const override {
        return {c.geometry.plotterPlot.Width, c.geometry.plotterPlot.Height};
    }
    bool ClipsLines() const override { return true; }

    // Every plotter file starts with the solid line type.
    void StartFigure(DrawContext&) const override {}
    void SetPenStyle(DrawContext& c, int style) const override { HpglLineType(*c.plotter, style); }
    void PageBox(DrawContext& c, float x1, float y1, float x2, float y2) const override {
        const PagePoint a = OnRect(c.geometry.plotterPage, x1, y1);
        const PagePoint b = OnRect(c.geometry.plotterPage, x2, y2);
        Outline(*c.plotter, PlotterFloor(a.x), PlotterFloor(a.y), PlotterFloor(b.x),
                PlotterFloor(b.y));
    }
    void PageText(DrawContext& c, int mode, float x, float y, const std::string& text,
                  const std::string&, float fontSize) const override {
        // An empty text writes no commands at all, not even a character size.
        if (text.empty()) return;
        HpglWriter& w = *c.plotter;
        // Written with every text, so no text depends on the size of the one before. The font name
        // is ignored, as the plotter draws its own characters.
        HpglCharSize(w, fontSize, c.plt.plotterCharAspect);
        const PagePoint p = OnRect(c.geometry.plotterPage, x, y);
        const int X = PlotterFloor(p.x), Y = PlotterFloor(p.y);
        HpglMoveTo(w, X, Y);
        // Mode 0 writes the text as one label; any other mode stacks its words.
        if (mode == 0) {
            HpglLabel(w, text);
            return;
        }
        const double step = PlotterLineStep(fontSize, c.plt.plotterCharAspect);
        double lineY = Y;
        for (const std::string& word : StackedWords(text)) {
            // Every word needs its own move, as the x of the next word and its line are set here
            // and not by the label. Only the value sent is rounded; lineY keeps its fraction, so
            // the spacing does not drift over many words.
            HpglMoveTo(w, X, PlotterFloor(lineY));
            HpglLabel(w, word);
            lineY -= step;
        }
    }
    void PlotBox(DrawContext& c, float x1, float y1, float x2, float y2, int,
                 int fillStyle) const override {
        const PagePoint a = OnRect(c.geometry.plotterPlot, x1, y1);
        const PagePoint b = OnRect(c.geometry.plotterPlot, x2, y2);
        const int X1 = PlotterFloor(a.x), Y1 = PlotterFloor(a.y);
        const int X2 = PlotterFloor(b.x), Y2 = PlotterFloor(b.y);
        // Fill style 0 fills the box, and any other value draws only its outline.
        if (fillStyle == 0)
            HpglFilledRect(*c.plotter, X1, Y1, X2, Y2);
        else
            Outline(*c.plotter, X1, Y1, X2, Y2);
    }
    void PlotCircle(DrawContext& c, float x, float y, float radius, int, int fillStyle, int arcFlag,
                    float start, float end) const override {
        const PagePoint p = OnRect(c.geometry.plotterPlot, x, y);
        const int X = PlotterFloor(p.x), Y = PlotterFloor(p.y);
        // Percent of the plot's width, as for x, so the circle is round whatever the plot's
        // height: radius 1.5 on a width of 6000 gives 90.
        const int R = PlotterFloor(radius / 100.0 * c.geometry.plotterPlot.Width);
        // A filled full circle is written as a wedge of 360 degrees, and start and end are not
        // read.
        if (arcFlag == 0 && fillStyle == 0) {
            HpglWedge(*c.plotter, X, Y, R, 0.0f, 360.0f);
        } else if (arcFlag != 0 && fillStyle == 0) {
            constexpr float kDegreesPerRadian = 57.296f;
            // The difference is taken in double and only then narrowed to float. Radians become
            // degrees, so a start of 1 and an end of 2 sweep about 57.3 degrees.
            const float sweep = static_cast<float>((double(end) - start) * kDegreesPerRadian);
            const float from =
                static_cast<float>((sweep < 0 ? start : end) * double(kDegreesPerRadian));
            HpglWedge(*c.plotter, X, Y, R, from, sweep);
        } else {
            HpglCircle(*c.plotter, X, Y, R);
        }
    }
    void PlotLine(DrawContext& c, float x1, float y1, float x2, float y2, int) const override {
        const PagePoint a = OnRect(c.geometry.plotterPlot, x1, y1);
        const PagePoint b = OnRect(c.geometry.plotterPlot, x2, y2);
        HpglLine(*c.plotter, PlotterFloor(a.x), PlotterFloor(a.y), PlotterFloor(b.x),
                 PlotterFloor(b.y));
    }
    void PlotPolyline(DrawContext& c, const float* x, const float* y, int n, int) const override {
        int fromX = 0, fromY = 0;
        for (int k = 0; k < n; ++k) {
            const PagePoint p = OnRect(c.geometry.plotterPlot, x[k], y[k]);
            const int toX = PlotterFloor(p.x), toY = PlotterFloor(p.y);
            // Needs a previous point, so nothing is written for k of 0. Each end is rounded once
            // and reused as the next start, so the segments meet exactly.
            if (k > 0) HpglLine(*c.plotter, fromX, fromY, toX, toY);
            fromX = toX;
            fromY = toY;
        }
    }
    void PlotText(DrawContext& c, float x, float y, const std::string& text, const std::string&,
                  float fontSize) const override {
        HpglCharSize(*c.plotter, fontSize, c.plt.plotterCharAspect);
        const PagePoint p = OnRect(c.geometry.plotterPlot, x, y);
        // Key texts go to the nearest unit, while shapes and page texts are rounded down; the two
        // can differ by one unit for the same position.
        HpglMoveTo(*c.plotter, PlotterRound(p.x), PlotterRound(p.y));
        HpglLabel(*c.plotter, text);
    }

    // The plotter's commands for a symbol are its strokes', each one as it is.
    void Symbol(DrawContext& c, float x, float y, const SymbolStrokes& shape,
                int color) const override {
        // Strokes are written in their stored order, so a later one lies over an earlier one.
        for (int i = 0; i < shape.count; ++i) {
            const SymbolStroke& p = shape.strokes[static_cast<std::size_t>(i)];
            switch (p.kind) {
            case SymbolStroke::Kind::Box:
                // Stroke corners are offsets from the symbol's point in percent of the plot. Going
                // through PlotBox gives them the same rounding and fill rule as any other box.
                PlotBox(c, x + p.x1, y + p.y1, x + p.x2, y + p.y2, color, p.fillStyle);
                break;
            case SymbolStroke::Kind::Circle:
                // A circle stroke keeps its radius in x1 and is centred on the symbol's point, so
                // no offset is added.
                PlotCircle(c, x, y, p.x1, color, p.fillStyle, p.arc ? 1 : 0, p.start, p.end);
                break;
            case SymbolStroke::Kind::Line:
                PlotLine(c, x + p.x1, y + p.y1, x + p.x2, y + p.y2, color);
                break;
            }
        }
    }

    void AxisNumbers(DrawContext& c, const AxisWindow& w) const override {
        PlotterAxisNumbers(w, c);
    }
    void PolarNumbers(DrawContext& c, const std::string& divisionText,
                      const PolSettings& pol) const override {
        PlotterPolarNumbers(divisionText, pol, c);
    }
    void Titles(FigureContext& f, bool polar) const override {
        // The polar flag picks the set of titles and is also passed on, as PlotterTitles takes it
        // as well.
        PlotterTitles(f, polar ? f.pol.polPlotterTitle : f.draw.plt.pltPlotterTitle, polar);
    }
    float KeyTop(const PltSettings& s) const override { return s.keyTopPctPlotter; }
    void KeyEntry(FigureContext& f, const GrfLine& line, const std::string& text,
                  float symbolHalfHeight, float& keyY) const override {
        DrawContext& c = f.draw;
        const PltSettings& s = c.plt;
        // Drawn at keyY before it is lowered, so that symbol and text share one slot.
        DrawSymbol(s.keyLeftPctPlotter, keyY, line.grfLineSymbol, c, line.grfLineColor,
                   s.symbolSize, symbolHalfHeight, line.grfLineType, MakePieEdges());
        // Moved down by two symbol sizes, where the paper device moves it up: an HP-GL label
        // normally stands on its starting point instead of hanging from it. With keyY at 80 and a
        // symbol size of 1.5, the text goes to 77.
        PlotText(c, s.keyLeftPctPlotter + 3, keyY - 2 * s.symbolSize, text, "",
                 s.keyFontSizePlotter);
        // Changes the caller's value, so the entries must be drawn one after another with the same
        // variable, starting from KeyTop.
        keyY -= s.keyStepPctPlotter;
    }
    void FinishKey(FigureContext&) const override {}
};

} // namespace

const FigureDevice& PlotterDevice() {
    // One object, made at the first call, serves every plotter file; it is const and has no
    // members, so nothing carries over from one figure to the next through it.
    static const Plotter device;
    return device;
}

} // namespace curvista
