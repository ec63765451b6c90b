// Paper: the printer's canvas (the system printer, or a PDF, SVG or PNG page) in twips of the
// paper with y up.
#include "plot/AxisNumbers.h"
#include "plot/FigureContext.h"
#include "plot/FigureDevice.h"
#include "plot/StackedWords.h"
#include "plot/Symbols.h"
#include "plot/Titles.h"
#include "render/PageGeometry.h"
#include "render/Palette.h"
#include "render/TextCodec.h"

namespace curvista {

namespace {

// The line colour on paper in colour; the foreground (black) otherwise.
std::optional<QColor> Ink(const DrawContext& c, int color) {
    // Without colour the canvas keeps whatever fill colour it had, and the empty result tells the
    // caller to draw in the foreground.
    if (!c.inColour) return std::nullopt;
    // The callers pass the result straight into a drawing call. Arguments are evaluated before the
    // call is made, so the fill colour is in place when the shape is drawn.
    c.printer->SetFillColor(PaletteColor(color));
    return PaletteColor(color);
}

// Holds no data of its own: page and plot rectangles live in the DrawContext, and the current
// font, fill style and draw style on the canvas. SetupPage must run before SetupPlotArea, and both
// before anything placed by percent is drawn.
class Paper final : public FigureDevice {
public:
    void SetupPage(DrawContext& c) const override {
        // The top edge gets the paper's height and the bottom edge 0, which makes y grow upwards,
        // as the rectangles and symbol offsets below expect.
        c.printer->SetScale(0, c.paperHeight, c.paperWidth, 0);
        // A cell, when there is one, takes the place of the page layout in the settings, so the
        // figure fills only that part of the sheet.
        c.geometry.printerPage =
            PageOnPaper(c.paperWidth, c.paperHeight, c.cell ? *c.cell : c.plt.printerPageLayout);
    }
    void SetupPlotArea(DrawContext& c) const override {
        // Derived from printerPage, so a changed page needs this call again.
        c.geometry.printerPlot =
            PlotOnPage(c.geometry.printerPage, c.plt.printerPlotLayout, c.polar);
    }
    PlotSize PlotAreaSize(const DrawContext& c) const override {
        return {c.geometry.printerPlot.Width, c.geometry.printerPlot.Height};
    }
    bool ClipsLines() const override { return true; }

    // A print-all page's figures share one canvas: the style of one figure's last line must
    // not reach the next one's frame.
    void StartFigure(DrawContext& c) const override { c.printer->SetDrawStyle(0); }
    void SetPenStyle(DrawContext& c, int style) const override { c.printer->SetDrawStyle(style); }
    // The corners are percent of the page, not of the plot area. No colour is passed, so the frame
    // has the foreground colour even when printing in colour.
    void PageBox(DrawContext& c, float x1, float y1, float x2, float y2) const override {
        const PagePoint a = OnRect(c.geometry.printerPage, x1, y1);
        const PagePoint b = OnRect(c.geometry.printerPage, x2, y2);
        c.printer->Box(a.x, a.y, b.x, b.y, std::nullopt, true);
    }
    void PageText(DrawContext& c, int mode, float x, float y, const std::string& text,
                  const std::string& fontName, float fontSize) const override {
        // Leaves before the font is touched, so an empty text does not change the font that later
        // texts may inherit.
        if (text.empty()) return;
        Canvas& printer = *c.printer;
        // An empty name or a size of 0 or less keeps the font of the text before, which makes the
        // order of the PageText calls matter.
        if (!fontName.empty()) printer.SetFontName(ToQString(fontName));
        if (fontSize > 0) printer.SetFontSize(fontSize);
        const PagePoint p = OnRect(c.geometry.printerPage, x, y);
        printer.SetCurrent(p.x, p.y);
        if (mode == 0) {
            printer.Print(ToQString(text));
            return;
        }
        // Any mode but 0 prints the words one under another. Only x is set back to the left edge
        // for each word; y is left where the previous Print put it.
        for (const std::string& word : StackedWords(text)) {
            printer.SetCurrentX(p.x);
            printer.Print(ToQString(word));
        }
    }
    void PlotBox(DrawContext& c, float x1, float y1, float x2, float y2, int color,
                 int fillStyle) const override {
        const PagePoint a = OnRect(c.geometry.printerPlot, x1, y1);
        const PagePoint b = OnRect(c.geometry.printerPlot, x2, y2);
        // The fill style stays on the canvas after the call, so each shape sets its own before it
        // is drawn.
        c.printer->SetFillStyle(fillStyle);
        c.printer->Box(a.x, a.y, b.x, b.y, Ink(c, color), false);
    }
    void PlotCircle(DrawContext& c, float x, float y, float radius, int color, int fillStyle,
                    int arcFlag, float start, float end) const override {
        const PagePoint p = OnRect(c.geometry.printerPlot, x, y);
        c.printer->SetFillStyle(fillStyle);
        // The radius is percent of the plot's width, in both directions, so the circle stays round
        // on a plot that is not square: radius 2 on a width of 5000 gives 100. The angles are
        // handed on only for an arc; for a full circle the values of start and end do not matter.
        c.printer->Circle(p.x, p.y, radius / 100.0 * c.geometry.printerPlot.Width, Ink(c, color),
                          arcFlag != 0 ? std::optional<double>(start) : std::nullopt,
                          arcFlag != 0 ? std::optional<double>(end) : std::nullopt);
    }
    void PlotLine(DrawContext& c, float x1, float y1, float x2, float y2,
                  int color) const override {
        const PagePoint a = OnRect(c.geometry.printerPlot, x1, y1);
        const PagePoint b = OnRect(c.geometry.printerPlot, x2, y2);
        c.printer->Line(a.x, a.y, b.x, b.y, Ink(c, color));
    }
    void PlotPolyline(DrawContext& c, const float* x, const float* y, int n,
                      int color) const override {
        c.printer->PolylineInRect(x, y, n, c.geometry.printerPlot, Ink(c, color));
    }
    void PlotText(DrawContext& c, float x, float y, const std::string& text,
                  const std::string& fontName, float fontSize) const override {
        Canvas& printer = *c.printer;
        // Unlike PageText, the name and size are set without a test, so the caller must give both.
        printer.SetFontName(ToQString(fontName));
        printer.SetFontSize(fontSize);
        const PagePoint p = OnRect(c.geometry.printerPlot, x, y);
        printer.SetCurrent(p.x, p.y);
        printer.Print(ToQString(text));
    }

    void Symbol(DrawContext& c, float x, float y, const SymbolStrokes& shape,
                int color) const override {
        const DeviceRect& r = c.geometry.printerPlot;
        // The whole symbol is collected in sheet coordinates and handed to the canvas in one call,
        // instead of being drawn stroke by stroke.
        SymbolShape out;
        const PagePoint centre = OnRect(r, x, y);
        out.x = centre.x;
        out.y = centre.y;
        if (c.inColour) out.color = PaletteColor(color);
        out.count = shape.count;
        // The count is not checked against the arrays here, so it must fit both strokes and parts.
        for (int i = 0; i < shape.count; ++i) {
            const SymbolStroke& p = shape.strokes[static_cast<std::size_t>(i)];
            SymbolPart& q = out.parts[static_cast<std::size_t>(i)];
            q.fillStyle = p.fillStyle;
            if (p.kind == SymbolStroke::Kind::Circle) {
                q.kind = SymbolPart::Kind::Circle;
                q.x1 = centre.x;
                q.y1 = centre.y;
                // For a circle x2 carries the radius, not a coordinate: a stroke with x1 of 1.5 on
                // a plot 6000 wide gives 90. The circle is centred on the symbol's own point.
                q.x2 = p.x1 / 100.0 * r.Width;
                if (p.arc) {
                    q.start = p.start;
                    q.end = p.end;
                }
                continue;
            }
            q.kind =
                p.kind == SymbolStroke::Kind::Box ? SymbolPart::Kind::Box : SymbolPart::Kind::Line;
            // Offsets are added while still in percent, so equal offsets give unequal lengths on a
            // plot that is not square: 1 percent is 80 across a width of 8000 but 60 up a height
            // of 6000.
            const PagePoint a = OnRect(r, x + p.x1, y + p.y1);
            const PagePoint b = OnRect(r, x + p.x2, y + p.y2);
            q.x1 = a.x;
            q.y1 = a.y;
            q.x2 = b.x;
            q.y2 = b.y;
        }
        c.printer->Symbol(out);
    }

    void AxisNumbers(DrawContext& c, const AxisWindow& w) const override { PaperAxisNumbers(w, c); }
    void PolarNumbers(DrawContext& c, const std::string& divisionText,
                      const PolSettings& pol) const override {
        PaperPolarNumbers(divisionText, pol, c);
    }
    void Titles(FigureContext& f, bool polar) const override {
        PaperTitles(f, polar ? f.pol.polPrinterTitle : f.draw.plt.pltPrinterTitle);
    }
    float KeyTop(const PltSettings& s) const override { return s.keyTopPctPrinter; }
    void KeyEntry(FigureContext& f, const GrfLine& line, const std::string& text,
                  float symbolHalfHeight, float& keyY) const override {
        DrawContext& c = f.draw;
        const PltSettings& s = c.plt;
        DrawSymbol(s.keyLeftPctPrinter, keyY, line.grfLineSymbol, c, line.grfLineColor,
                   s.symbolSize, symbolHalfHeight, line.grfLineType, MakePieEdges());
        // The text starts 3 percent of the plot's width to the right of the symbol and is raised
        // by three symbol sizes, since printed text hangs down from its point.
        PlotText(c, s.keyLeftPctPrinter + 3, keyY + 3 * s.symbolSize, text, s.keyFontName,
                 s.keyFontSizePrinter);
        // keyY belongs to the caller and is lowered for the next entry: from 90 with a step of 5
        // it becomes 85.
        keyY -= s.keyStepPctPrinter;
    }
    void FinishKey(FigureContext&) const override {}
};

} // namespace

const FigureDevice& PaperDevice() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // Sharing it between figures works because it has no data members.
    static const Paper device;
    return device;
}

} // namespace curvista
