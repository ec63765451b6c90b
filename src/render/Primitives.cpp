/*
 * Draws boxes, circles, lines and text given in percent on whichever device the context names. The
 * screen's plot picture takes the percent values as they are; for the printer and the plotter,
 * OnRect first maps them onto the page or plot rectangle of the context's geometry. The printer
 * gets the resulting doubles, while plotter coordinates pass through PlotterFloor or PlotterRound
 * to become integers. Pen style is set on the device by SetPenStyle and not passed with a shape,
 * so the order of a caller's calls matters.
 */
#include "render/Primitives.h"

#include "render/Hpgl.h"
#include "render/Palette.h"
#include "render/TextCodec.h"

#include <algorithm>
#include <cmath>

namespace curvista {

namespace {

// A position in the device's units, still with its fraction; rounding is left to the plotter
// branches.
struct Point {
    double x, y;
};

// Top is the upper edge with y running up, so Top - Height is the lower edge, where y = 0 lies.
// With Left 1000, Width 8000, Top 10000 and Height 6000, the point (25, 50) comes to (3000, 7000).
// Percentages outside 0 to 100 are not cut off and land outside the rectangle.
Point OnRect(const DeviceRect& r, float x, float y) {
    return {r.Left + x / 100.0 * r.Width, (r.Top - r.Height) + y / 100.0 * r.Height};
}

// Plotter coordinates are 16-bit integers; a point far off the page is held at the limit so
// that the file stays valid.
int PlotterFloor(double v) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught here
    // too and becomes 0. Both limits must be tested before the cast below, since casting a double
    // that int cannot hold is undefined.
    if (!(v > -32768.0)) return std::isnan(v) ? 0 : -32768;
    if (v >= 32767.0) return 32767;
    // Truncation, stepped down for negative fractions: std::floor is a library call on the
    // baseline instruction set, and this runs for every end of every segment.
    const int truncated = static_cast<int>(v);
    // -2.5 truncates to -2, which is greater, and steps down to -3; -2.0 and 2.7 give -2 and 2.
    return truncated > v ? truncated - 1 : truncated;
}
int PlotterRound(double v) {
    // Infinities become 0 here as NaN does, whereas PlotterFloor holds them at the limits. In the
    // default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -32768.0, 32767.0)));
}

// The words of a stacked title: each with its trailing space, runs of spaces and a leading
// space giving no word of their own.
std::vector<std::string> StackedWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // A space ends a word only when the character before it is not a space; start moves past every
    // space either way. "AB  C" gives "AB " and then "C", and a text of spaces alone gives no
    // words.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        if (i > 0 && text[i - 1] != ' ') words.push_back(text.substr(start, i - start + 1));
        start = i + 1;
    }
    // The last word has no space after it to end it in the loop, so it is added here without one.
    // A text ending in a space has had its last word added already.
    if (!text.empty() && text.back() != ' ') words.push_back(text.substr(start));
    return words;
}

// The plotter's line spacing for stacked words: one and a half character heights.
double PlotterLineStep(float charWidth, float aspect) {
    // The absolute value keeps the step from going negative, so PageText moves down the page
    // whatever the sign of the aspect. A width of 0.5 and an aspect of 1.5 give 1.5 * 0.75 * 567 =
    // 637.875.
    return 1.5 * std::abs(static_cast<double>(aspect) * charWidth) * 567.0;
}

} // namespace

// The code is handed on unchanged to each device. No drawing function here calls this, so a style
// must be set before the shapes that need it.
void SetPenStyle(DrawContext& c, int style) {
    switch (c.device) {
    case Device::Screen:
        c.screen->PlotCanvas().SetDrawStyle(style);
        break;
    case Device::Printer:
        c.printer->SetDrawStyle(style);
        break;
    case Device::Hpgl:
        HpglLineType(*c.plotter, style);
        break;
    case Device::None:
        break;
    }
}

void PageBox(float x1, float y1, float x2, float y2, DrawContext& c) {
    if (c.device == Device::Printer) {
        const Point a = OnRect(c.geometry.printerPage, x1, y1);
        const Point b = OnRect(c.geometry.printerPage, x2, y2);
        c.printer->Box(a.x, a.y, b.x, b.y, std::nullopt, true);
    } else if (c.device == Device::Hpgl) {
        const Point a = OnRect(c.geometry.plotterPage, x1, y1);
        const Point b = OnRect(c.geometry.plotterPage, x2, y2);
        // Each corner is made whole once and shared by the lines meeting there, so the four edges
        // join exactly and the outline ends where it began.
        const int X1 = PlotterFloor(a.x), Y1 = PlotterFloor(a.y);
        const int X2 = PlotterFloor(b.x), Y2 = PlotterFloor(b.y);
        HpglLine(*c.plotter, X1, Y1, X1, Y2);
        HpglLine(*c.plotter, X1, Y2, X2, Y2);
        HpglLine(*c.plotter, X2, Y2, X2, Y1);
        HpglLine(*c.plotter, X2, Y1, X1, Y1);
    }
}

void PageText(int mode, float x, float y, const std::string& text, const std::string& fontName,
              float fontSize, DrawContext& c) {
    if (text.empty()) return;
    if (c.device == Device::Printer) {
        Canvas& printer = *c.printer;
        if (!fontName.empty()) printer.SetFontName(ToQString(fontName));
        if (fontSize > 0) printer.SetFontSize(fontSize);
        const Point p = OnRect(c.geometry.printerPage, x, y);
        printer.SetCurrent(p.x, p.y);
        if (mode == 0) {
            printer.Print(ToQString(text));
            return;
        }
        for (const std::string& word : StackedWords(text)) {
            // Only x is put back for each word; the line it falls on is wherever the previous
            // Print left the current position.
            printer.SetCurrentX(p.x);
            printer.Print(ToQString(word));
        }
    } else if (c.device == Device::Hpgl) {
        HpglWriter& w = *c.plotter;
        // The plotter takes its character size from fontSize and the context's aspect; fontName
        // has no effect on this device.
        HpglCharSize(w, fontSize, c.plt.plotterCharAspect);
        const Point p = OnRect(c.geometry.plotterPage, x, y);
        const int X = PlotterFloor(p.x), Y = PlotterFloor(p.y);
        HpglMoveTo(w, X, Y);
        if (mode == 0) {
            HpglLabel(w, text);
            return;
        }
        const double step = PlotterLineStep(fontSize, c.plt.plotterCharAspect);
        // The height is kept as a double and floored afresh for each word, so rounding does not
        // add up. From 5000 with a step of 637.875 the words stand at 5000, 4362 and 3724.
        double lineY = Y;
        for (const std::string& word : StackedWords(text)) {
            HpglMoveTo(w, X, PlotterFloor(lineY));
            HpglLabel(w, word);
            lineY -= step;
        }
    }
}

// The colour counts on the screen alone: the printer is given no colour and the plotter calls have
// no argument for one. The same holds for PlotCircle and PlotLine.
void PlotBox(float x1, float y1, float x2, float y2, DrawContext& c, int color, int fillStyle) {
    switch (c.device) {
    case Device::Screen: {
        Canvas& target = c.screen->PlotCanvas();
        target.SetFillStyle(fillStyle);
        target.SetFillColor(PaletteColor(color));
        target.Box(x1, y1, x2, y2, PaletteColor(color), false);
        break;
    }
    case Device::Printer: {
        const Point a = OnRect(c.geometry.printerPlot, x1, y1);
        const Point b = OnRect(c.geometry.printerPlot, x2, y2);
        c.printer->SetFillStyle(fillStyle);
        c.printer->Box(a.x, a.y, b.x, b.y, std::nullopt, false);
        break;
    }
    case Device::Hpgl: {
        const Point a = OnRect(c.geometry.plotterPlot, x1, y1);
        const Point b = OnRect(c.geometry.plotterPlot, x2, y2);
        const int X1 = PlotterFloor(a.x), Y1 = PlotterFloor(a.y);
        const int X2 = PlotterFloor(b.x), Y2 = PlotterFloor(b.y);
        // Any fillStyle other than 0 gives the bare outline on the plotter.
        if (fillStyle == 0) {
            HpglFilledRect(*c.plotter, X1, Y1, X2, Y2);
        } else {
            HpglLine(*c.plotter, X1, Y1, X1, Y2);
            HpglLine(*c.plotter, X1, Y2, X2, Y2);
            HpglLine(*c.plotter, X2, Y2, X2, Y1);
            HpglLine(*c.plotter, X2, Y1, X1, Y1);
        }
        break;
    }
    case Device::None:
        break;
    }
}

void PlotCircle(float x, float y, float radius, DrawContext& c, int color, int fillStyle,
                int arcFlag, float start, float end) {
    // With arcFlag 0 both angles stay unset and start and end are ignored, which asks the canvas
    // for a whole circle.
    const std::optional<double> from = arcFlag != 0 ? std::optional<double>(start) : std::nullopt;
    const std::optional<double> to = arcFlag != 0 ? std::optional<double>(end) : std::nullopt;
    switch (c.device) {
    case Device::Screen: {
        Canvas& target = c.screen->PlotCanvas();
        target.SetFillStyle(fillStyle);
        target.SetFillColor(PaletteColor(color));
        target.Circle(x, y, radius, PaletteColor(color), from, to);
        break;
    }
    case Device::Printer: {
        const Point p = OnRect(c.geometry.printerPlot, x, y);
        c.printer->SetFillStyle(fillStyle);
        // The radius is a percentage of the plot area's width alone, so the shape stays round when
        // the area is not square. A radius of 2 on a width of 8000 is 160 units.
        c.printer->Circle(p.x, p.y, radius / 100.0 * c.geometry.printerPlot.Width, std::nullopt,
                          from, to);
        break;
    }
    case Device::Hpgl: {
        const Point p = OnRect(c.geometry.plotterPlot, x, y);
        const int X = PlotterFloor(p.x), Y = PlotterFloor(p.y);
        const int R = PlotterFloor(radius / 100.0 * c.geometry.plotterPlot.Width);
        if (arcFlag == 0 && fillStyle == 0) {
            HpglWedge(*c.plotter, X, Y, R, 0.0f, 360.0f);
        } else if (arcFlag != 0 && fillStyle == 0) {
            constexpr float kDegreesPerRadian = 57.296f;
            // The wedge needs degrees and a signed sweep, and the sign picks which angle it begins
            // at. Start -4.7124 and end -1.5708 give a sweep of about 180 from -90, which reaches
            // 90; exchanged, they give -180 from -90, which reaches -270, the other half.
            const float sweep = static_cast<float>((double(end) - start) * kDegreesPerRadian);
            const float from =
                static_cast<float>((sweep < 0 ? start : end) * double(kDegreesPerRadian));
            HpglWedge(*c.plotter, X, Y, R, from, sweep);
        } else {
            HpglCircle(*c.plotter, X, Y, R);
        }
        break;
    }
    case Device::None:
        break;
    }
}

// On the plotter each coordinate is held at the 16-bit limit by itself, so a segment with an end
// far off the page changes its slope.
void PlotLine(float x1, float y1, float x2, float y2, DrawContext& c, int color) {
    switch (c.device) {
    case Device::Screen:
        c.screen->PlotCanvas().Line(x1, y1, x2, y2, PaletteColor(color));
        break;
    case Device::Printer: {
        const Point a = OnRect(c.geometry.printerPlot, x1, y1);
        const Point b = OnRect(c.geometry.printerPlot, x2, y2);
        c.printer->Line(a.x, a.y, b.x, b.y, std::nullopt);
        break;
    }
    case Device::Hpgl: {
        const Point a = OnRect(c.geometry.plotterPlot, x1, y1);
        const Point b = OnRect(c.geometry.plotterPlot, x2, y2);
        HpglLine(*c.plotter, PlotterFloor(a.x), PlotterFloor(a.y), PlotterFloor(b.x),
                 PlotterFloor(b.y));
        break;
    }
    case Device::None:
        break;
    }
}

// Unlike PageText, this sets the font name and size on the screen and the printer whatever their
// values.
void PlotText(float x, float y, const std::string& text, const std::string& fontName,
              float fontSize, DrawContext& c) {
    switch (c.device) {
    case Device::Screen: {
        Canvas& target = c.screen->PlotCanvas();
        target.SetFontName(ToQString(fontName));
        target.SetFontSize(fontSize);
        target.SetCurrent(x, y);
        target.Print(ToQString(text));
        break;
    }
    case Device::Printer: {
        Canvas& printer = *c.printer;
        printer.SetFontName(ToQString(fontName));
        printer.SetFontSize(fontSize);
        const Point p = OnRect(c.geometry.printerPlot, x, y);
        printer.SetCurrent(p.x, p.y);
        printer.Print(ToQString(text));
        break;
    }
    case Device::Hpgl: {
        HpglCharSize(*c.plotter, fontSize, c.plt.plotterCharAspect);
        const Point p = OnRect(c.geometry.plotterPlot, x, y);
        // Text is placed at the nearest unit, where shapes take the one below: 100.7 becomes 101
        // here and 100 in PlotLine.
        HpglMoveTo(*c.plotter, PlotterRound(p.x), PlotterRound(p.y));
        HpglLabel(*c.plotter, text);
        break;
    }
    case Device::None:
        break;
    }
}

} // namespace curvista
