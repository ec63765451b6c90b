// The screen: the page window's frame, its plot picture (scale 0..100, y up) and its labels,
// title boxes and key controls.
#include "plot/AxisNumbers.h"
#include "plot/FigureContext.h"
#include "plot/FigureDevice.h"
#include "plot/Symbols.h"
#include "plot/Titles.h"
#include "render/Palette.h"
#include "render/TextCodec.h"

#include <algorithm>
#include <array>

namespace curvista {

namespace {

// Draws a figure straight onto the page window found in the draw context. The class has no fields:
// the frame, the plot picture and the pen and fill settings live in the page and its canvas, so
// one object can serve all figures. SetupPage must come before SetupPlotArea, which reads the
// frame back, and both before the shapes and FinishKey, which need the placed picture. Colour
// numbers are turned into palette colours at each call. Axis numbers, polar numbers and titles are
// handed on to the Screen functions, while page boxes and page texts do nothing.
class Screen final : public FigureDevice {
public:
    void SetupPage(DrawContext& c) const override {
        ScreenPage& page = *c.screen;
        const LayoutPct& l = c.plt.screenPageLayout;
        ControlRect frame;
        frame.Width = page.WindowWidth() * l.WidthPct / 100;
        frame.Height = page.WindowHeight() * l.HeightPct / 100;
        frame.Left = l.LeftPct / 100 * page.WindowWidth();
        // TopPct shares out the height left over, not the whole window: with a window 1000 high
        // and a frame of 800, 50 percent gives a Top of 100. LeftPct, by contrast, is taken of the
        // full window width.
        frame.Top = (page.WindowHeight() - frame.Height) * l.TopPct / 100;
        page.SetFrame(frame);
    }
    void SetupPlotArea(DrawContext& c) const override {
        ScreenPage& page = *c.screen;
        const ControlRect frame = page.Frame();
        const LayoutPct& l = c.plt.screenPlotLayout;
        ControlRect plot;
        plot.Top = frame.Top + frame.Height * l.TopPct / 100;
        plot.Height = frame.Height * l.HeightPct / 100;
        if (!c.polar) {
            plot.Width = frame.Width * l.WidthPct / 100;
            plot.Left = frame.Left + frame.Width * l.LeftPct / 100;
        } else {
            // The square's side is the plot height, and the width setting is not used. In a frame
            // 600 wide and 800 high, 80 percent gives 640, which is too wide, so the side becomes
            // 540.
            if (plot.Height > frame.Width) plot.Height = 0.9 * frame.Width;
            plot.Width = plot.Height;
            plot.Left = (frame.Width - plot.Width) / 2;
        }
        page.SetPlotPicture(plot);
        page.PlotCanvas().SetScale(0, 100, 100, 0);
    }
    PlotSize PlotAreaSize(const DrawContext& c) const override {
        // Read back from the page, so the size is that of the picture last placed.
        const ControlRect g = c.screen->PlotPicture();
        return {g.Width, g.Height};
    }
    bool ClipsLines() const override { return false; }

    // The plot picture starts afresh, with the solid pen, when it is placed.
    void StartFigure(DrawContext&) const override {}
    void SetPenStyle(DrawContext& c, int style) const override {
        c.screen->PlotCanvas().SetDrawStyle(style);
    }
    // The page has no screen form: the frame stands for it.
    void PageBox(DrawContext&, float, float, float, float) const override {}
    void PageText(DrawContext&, int, float, float, const std::string&, const std::string&,
                  float) const override {}
    void PlotBox(DrawContext& c, float x1, float y1, float x2, float y2, int color,
                 int fillStyle) const override {
        Canvas& target = c.screen->PlotCanvas();
        // The fill settings stay on the canvas after the call, so each filled shape sets its own
        // before it is drawn.
        target.SetFillStyle(fillStyle);
        target.SetFillColor(PaletteColor(color));
        target.Box(x1, y1, x2, y2, PaletteColor(color), false);
    }
    void PlotCircle(DrawContext& c, float x, float y, float radius, int color, int fillStyle,
                    int arcFlag, float start, float end) const override {
        Canvas& target = c.screen->PlotCanvas();
        target.SetFillStyle(fillStyle);
        target.SetFillColor(PaletteColor(color));
        // An empty optional means a full circle. It keeps an arc that starts at angle 0 apart from
        // a circle with no angles at all.
        target.Circle(x, y, radius, PaletteColor(color),
                      arcFlag != 0 ? std::optional<double>(start) : std::nullopt,
                      arcFlag != 0 ? std::optional<double>(end) : std::nullopt);
    }
    void PlotLine(DrawContext& c, float x1, float y1, float x2, float y2,
                  int color) const override {
        c.screen->PlotCanvas().Line(x1, y1, x2, y2, PaletteColor(color));
    }
    void PlotPolyline(DrawContext& c, const float* x, const float* y, int n,
                      int color) const override {
        // The arrays hold kPolylinePoints values, so n must not be greater. The elements past n
        // stay unset, and n tells the canvas where to stop.
        std::array<double, kPolylinePoints> px, py;
        std::copy(x, x + n, px.begin());
        std::copy(y, y + n, py.begin());
        c.screen->PlotCanvas().Polyline(px.data(), py.data(), n, PaletteColor(color));
    }
    void PlotText(DrawContext& c, float x, float y, const std::string& text,
                  const std::string& fontName, float fontSize) const override {
        Canvas& target = c.screen->PlotCanvas();
        target.SetFontName(ToQString(fontName));
        target.SetFontSize(fontSize);
        // Print takes no position or font, so both must be set on the canvas beforehand.
        target.SetCurrent(x, y);
        target.Print(ToQString(text));
    }

    void Symbol(DrawContext& c, float x, float y, const SymbolStrokes& shape,
                int color) const override {
        SymbolShape out;
        out.x = x;
        out.y = y;
        out.color = PaletteColor(color);
        out.count = shape.count;
        for (int i = 0; i < shape.count; ++i) {
            const SymbolStroke& p = shape.strokes[static_cast<std::size_t>(i)];
            SymbolPart& q = out.parts[static_cast<std::size_t>(i)];
            if (p.kind == SymbolStroke::Kind::Circle) {
                // For a circle x1 carries the radius and the centre is the symbol's own point;
                // start and end stay empty unless the stroke is an arc.
                q = {SymbolPart::Kind::Circle, p.fillStyle, x, y, p.x1, 0, {}, {}};
                if (p.arc) {
                    q.start = p.start;
                    q.end = p.end;
                }
                continue;
            }
            q = {p.kind == SymbolStroke::Kind::Box ? SymbolPart::Kind::Box : SymbolPart::Kind::Line,
                 p.fillStyle,
                 x + p.x1,
                 y + p.y1,
                 x + p.x2,
                 y + p.y2,
                 {},
                 {}};
        }
        c.screen->PlotCanvas().Symbol(out);
    }

    void AxisNumbers(DrawContext& c, const AxisWindow& w) const override {
        ScreenAxisNumbers(w, c);
    }
    void PolarNumbers(DrawContext& c, const std::string& divisionText,
                      const PolSettings& pol) const override {
        ScreenPolarNumbers(divisionText, pol, c);
    }
    void Titles(FigureContext& f, bool polar) const override {
        ScreenTitles(f, polar ? f.pol.polScreenTitle : f.draw.plt.pltScreenTitle, polar);
    }
    // The screen's key is its own controls, placed after the lines.
    float KeyTop(const PltSettings&) const override { return 0; }
    void KeyEntry(FigureContext&, const GrfLine&, const std::string&, float,
                  float&) const override {}
    // Fills the key controls from the top of the plot downwards, in the margin between plot and
    // frame edge. With the plot's right edge at 800, the frame's at 1000, a plot width of 700, a
    // gap of 2 percent and a box of 30 percent, left is 814 and box is 60. The text then starts at
    // 883 and is about 101 wide.
    void FinishKey(FigureContext& f) const override {
        ScreenPage& page = *f.draw.screen;
        const PltSettings& s = f.draw.plt;
        const ControlRect g = page.PlotPicture(), frame = page.Frame();
        const double frameRight = frame.Left + frame.Width, plotRight = g.Left + g.Width;
        const double left = plotRight + s.keyGapPctScreen / 100 * g.Width;
        const double box = s.keyBoxPctScreen / 100 * (frameRight - plotRight);
        double top = g.Top;
        const PieEdges pie = MakePieEdges();
        int k = 0;
        // The line number l counts from 1 and the control number k from 0. A line without a symbol
        // moves neither k nor top, and the key ends when the page has no more controls.
        for (int l = 1; l <= f.figure.lineCount && k < page.KeyCount(); ++l) {
            const GrfLine& line = f.Line(l);
            if (line.grfLineSymbol == 0) continue;
            page.PlaceKeyPicture(k, {left, top, box, box});
            // In a box smaller than 50 the picture is still placed, but no sample is drawn into
            // it.
            if (box >= 50)
                DrawKeySample(line.grfLineSymbol, page.KeyCanvas(k), line.grfLineColor, pie);
            ControlRect text;
            text.Left = left + 1.15 * box;
            text.Top = top;
            text.Width = 0.865 * (frameRight - text.Left);
            text.Height = box;
            page.PlaceKeyText(k, l, text, f.texts.Key(l));
            top += s.keyStepPctScreen / 100 * g.Height;
            ++k;
        }
    }
};

} // namespace

const FigureDevice& ScreenDevice() {
    // Made on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Screen device;
    return device;
}

} // namespace curvista
