/*
 * Places the numbers beside the plot area of an x-y figure, and the angle and radial-division
 * texts of a polar one. The two Draw functions hand the work to the current device. On the screen
 * each text gets a label control with a rectangle; on paper and plotter it goes to PageText with a
 * position in percent of the page. Screen rectangles have their bottom at Top + Height, the other
 * two at Top - Height, so vertical signs are reversed between them. Text widths come from the
 * page, the printer's font or a character count.
 */
#include "plot/AxisNumbers.h"

#include "plot/AxisNumberFormat.h"
#include "plot/DrawingBounds.h"
#include "plot/FigureDevice.h"
#include "plot/Primitives.h"
#include "render/TextCodec.h"

#include <algorithm>
#include <vector>

namespace curvista {

namespace {

// One text per major division and the closing one; none beyond the numbers an axis can show.
std::vector<std::string> LabelTexts(float low, float step, int divisions) {
    std::vector<std::string> texts;
    // A refused count gives an empty list, so the callers' loops, which run over its size, place
    // nothing.
    if (!NumbersOnAxis(divisions)) return texts;
    // Low 0, step 0.5 and 2 divisions give "0.", "5.00e-01" and "1."; callers rely on index 0
    // being the low end and index divisions the closing end.
    float value = low;
    for (int i = 0; i <= divisions; ++i) {
        texts.push_back(FormatAxisNumber(value));
        value += step;
    }
    return texts;
}

// With Left 100 and Width 800, x 300 gives 25.
double PagePctX(double x, const DeviceRect& q) {
    return 100 * (x - q.Left) / q.Width;
}
// Counts up from the page's lower edge: with Top 1000 and Height 800 that edge is 200, so y 600
// gives 50.
double PagePctY(double y, const DeviceRect& q) {
    return 100 * (y - (q.Top - q.Height)) / q.Height;
}

// A plotter text's width: characters times character width, 567 units to the centimetre.
double PlotterTextWidth(const std::string& text, float charWidth) {
    // "250." at a character width of 0.2 is 4 * 0.2 * 567, about 454 units.
    return static_cast<double>(text.size()) * charWidth * 567;
}

} // namespace

void ScreenAxisNumbers(const AxisWindow& w, DrawContext& c) {
    ScreenPage& page = *c.screen;
    const ControlRect g = page.PlotPicture(), f = page.Frame();
    const double gBottom = g.Top + g.Height, fBottom = f.Top + f.Height;
    const int count = page.LabelCount();
    const auto xs = LabelTexts(w.xLow, w.xStep, w.xDivs);
    // The gap is a share of the margin between plot and frame: plot bottom 400, frame bottom 500
    // and 20 percent put the labels at 420.
    const double top = gBottom + (fBottom - gBottom) * c.plt.xLabelScreenGapPct / 100;
    // The page has a fixed number of label controls, so texts past that count are left out rather
    // than placed on a control that does not exist.
    for (int i = 0; i < static_cast<int>(xs.size()) && i < count; ++i) {
        ControlRect place;
        place.Top = top;
        place.Width = page.TextWidth(xs[i]);
        place.Height = page.LabelHeight(LabelAxis::X, i);
        // The end labels stay within the plot's width, the last one stopping half a percent short
        // of the right edge; those between are centred on their division.
        if (i == 0)
            place.Left = g.Left;
        else if (i == w.xDivs)
            place.Left = g.Left + 0.995 * g.Width - place.Width;
        else
            place.Left = g.Left + i * (g.Width / w.xDivs) - place.Width / 2;
        page.PlaceLabel(LabelAxis::X, i, place, xs[i]);
    }
    const auto ys = LabelTexts(w.yLow, w.yStep, w.yDivs);
    // All y labels share the width of the longest text, so they form one column whose right edge
    // keeps the set gap from the plot.
    double widest = 0;
    for (const std::string& text : ys)
        widest = std::max(widest, page.TextWidth(text));
    const double left = g.Left - (g.Left - f.Left) * c.plt.yLabelScreenGapPct / 100 - widest;
    for (int i = 0; i < static_cast<int>(ys.size()) && i < count; ++i) {
        ControlRect place;
        place.Left = left;
        place.Width = widest;
        place.Height = page.LabelHeight(LabelAxis::Y, i);
        // Top is the label's upper edge, so the first label stands on the plot's bottom line, the
        // last hangs just below its top, and the others are moved up by half their height to
        // centre on the division.
        if (i == 0)
            place.Top = gBottom - place.Height;
        else if (i == w.yDivs)
            place.Top = g.Top + 0.005 * g.Height;
        else
            place.Top = gBottom - i * (g.Height / w.yDivs) - place.Height / 2;
        page.PlaceLabel(LabelAxis::Y, i, place, ys[i]);
    }
}

void PaperAxisNumbers(const AxisWindow& w, DrawContext& c) {
    const PltSettings& s = c.plt;
    Canvas& printer = *c.printer;
    const DeviceRect p = c.geometry.printerPlot, q = c.geometry.printerPage;
    const double pBottom = p.Top - p.Height;
    // The font has to be set before TextWidth is called, since the centring below depends on
    // widths in the font that is printed.
    printer.SetFontSize(s.xLabelPrinterFontSize);
    printer.SetFontName(ToQString(s.xLabelPrinterFont));
    const auto xs = LabelTexts(w.xLow, w.xStep, w.xDivs);
    const double xUnit = p.Width / w.xDivs;
    for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
        const double width = printer.TextWidth(ToQString(xs[i]));
        // With Left 1000, Width 8000, 4 divisions and a text 400 wide, label 2 starts at 1000 +
        // 4000 - 200 = 4800, and label 4 at 8600, ending on the plot's right edge.
        const double x = i == 0         ? p.Left
                         : i == w.xDivs ? p.Left + p.Width - width
                                        : p.Left + i * xUnit - width / 2;
        PageText(0, static_cast<float>(PagePctX(x, q)), s.xLabelPrinterY, xs[i],
                 s.xLabelPrinterFont, s.xLabelPrinterFontSize, c);
    }
    // The y labels have their own font, which must replace the x font before they are measured.
    printer.SetFontSize(s.yLabelPrinterFontSize);
    printer.SetFontName(ToQString(s.yLabelPrinterFont));
    const auto ys = LabelTexts(w.yLow, w.yStep, w.yDivs);
    const double yUnit = p.Height / w.yDivs;
    for (int i = 0; i < static_cast<int>(ys.size()); ++i) {
        const QString text = ToQString(ys[i]);
        const double width = printer.TextWidth(text), height = printer.TextHeight(text);
        // Each text's own width is subtracted, so the right ends line up. The gap is a percentage
        // of the page width here, not of the margin as on the screen.
        const double x = p.Left - width - s.yLabelPrinterGapPct / 100.0 * q.Width;
        // The position is that of the text's upper edge: the first label rests on the plot's
        // bottom, the last hangs from its top, and the others are centred on their division.
        const double y = i == 0         ? pBottom + height
                         : i == w.yDivs ? p.Top
                                        : pBottom + i * yUnit + height / 2;
        PageText(0, static_cast<float>(PagePctX(x, q)), static_cast<float>(PagePctY(y, q)), ys[i],
                 s.yLabelPrinterFont, s.yLabelPrinterFontSize, c);
    }
}

void PlotterAxisNumbers(const AxisWindow& w, DrawContext& c) {
    const PltSettings& s = c.plt;
    const DeviceRect p = c.geometry.plotterPlot, q = c.geometry.plotterPage;
    const double pBottom = p.Top - p.Height;
    const auto xs = LabelTexts(w.xLow, w.xStep, w.xDivs);
    const double xUnit = p.Width / w.xDivs;
    for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
        // No font is set or measured here; the width follows from the character count, and
        // PageText gets the character width in place of a font size.
        const double width = PlotterTextWidth(xs[i], s.xLabelPlotterCharWidth);
        const double x = i == 0         ? p.Left
                         : i == w.xDivs ? p.Left + p.Width - width
                                        : p.Left + i * xUnit - width / 2;
        PageText(0, static_cast<float>(PagePctX(x, q)), s.xLabelPlotterY, xs[i], "",
                 s.xLabelPlotterCharWidth, c);
    }
    const auto ys = LabelTexts(w.yLow, w.yStep, w.yDivs);
    const double yUnit = p.Height / w.yDivs;
    for (int i = 0; i < static_cast<int>(ys.size()); ++i) {
        const double width = PlotterTextWidth(ys[i], s.yLabelPlotterCharWidth);
        const double x = p.Left - width - s.yLabelPlotterGapPct / 100.0 * q.Width;
        const double y = i == 0 ? pBottom : pBottom + i * yUnit - width / 2;
        PageText(0, static_cast<float>(PagePctX(x, q)), static_cast<float>(PagePctY(y, q)), ys[i],
                 "", s.yLabelPlotterCharWidth, c);
    }
}

namespace {

// The angle labels around the polar grid.
constexpr const char* kAngleLabels[4] = {"0 DEG", "90 DEG", "180 DEG", "270 DEG"};

} // namespace

void ScreenPolarNumbers(const std::string& divisionText, const PolSettings& pol, DrawContext& c) {
    ScreenPage& page = *c.screen;
    const ControlRect g = page.PlotPicture(), f = page.Frame();
    // The four angle texts use the y-axis labels 0 to 3 and are shown all together or not at all.
    if (pol.polScreenNumbers.show == 1 && page.LabelCount() >= 4) {
        const double gapX = pol.polScreenNumbers.leftOffsetPct / 100 * g.Width;
        const double gapY = pol.polScreenNumbers.topOffsetPct / 100 * g.Height;
        for (int i = 0; i < 4; ++i) {
            ControlRect place;
            place.Width = page.TextWidth(kAngleLabels[i]);
            place.Height = page.LabelHeight(LabelAxis::Y, i);
            const double middleTop = g.Top + g.Height / 2 - place.Height / 2;
            const double centredLeft = g.Left + (g.Width - place.Width) / 2;
            // The cases follow the order of kAngleLabels, anticlockwise from the right; changing
            // one order without the other would put angles on the wrong side.
            switch (i) {
            case 0:
                place.Top = middleTop;
                place.Left = g.Left + g.Width + gapX;
                break;
            case 1:
                place.Top = g.Top - place.Height - gapY;
                place.Left = centredLeft;
                break;
            case 2:
                place.Top = middleTop;
                place.Left = g.Left - place.Width - gapX;
                break;
            case 3:
                place.Top = g.Top + g.Height + gapY;
                place.Left = centredLeft;
                break;
            }
            page.PlaceLabel(LabelAxis::Y, i, place, kAngleLabels[i]);
        }
    }
    // Uses x-axis label 0, so it never competes with the angle texts for a control and can be
    // shown without them.
    if (pol.polScreenDivLabel.show == 1 && page.LabelCount() >= 1) {
        const ScreenTitleBox& d = pol.polScreenDivLabel;
        ControlRect place;
        // The width is a share of the margin left of the plot, while the other measures are shares
        // of the frame. The top counts up from the frame's bottom: a frame from 0 to 600 and 10
        // percent give 540.
        place.Width = (g.Left - f.Left) * d.widthPct / 100;
        place.Left = f.Left + f.Width * d.leftPct / 100;
        place.Top = (f.Top + f.Height) - f.Height * d.topPct / 100;
        place.Height = f.Height * d.heightPct / 100;
        page.PlaceLabel(LabelAxis::X, 0, place, divisionText);
    }
}

void PaperPolarNumbers(const std::string& divisionText, const PolSettings& pol, DrawContext& c) {
    Canvas& printer = *c.printer;
    const DeviceRect p = c.geometry.printerPlot, q = c.geometry.printerPage;
    const double pBottom = p.Top - p.Height;
    if (pol.polPrinterNumbers.show == 1) {
        const PolarNumbersPrint& n = pol.polPrinterNumbers;
        printer.SetFontSize(n.fontSize);
        printer.SetFontName(ToQString(n.fontName));
        for (int i = 0; i < 4; ++i) {
            const QString text = QString::fromLatin1(kAngleLabels[i]);
            const double tw = printer.TextWidth(text), th = printer.TextHeight(text);
            // Half the text height is added because y is the upper edge: Top 9000, Height 6000 and
            // a text 200 high give 6100, so the text spans 6100 to 5900 around the centre at 6000.
            const double middleY = p.Top - p.Height / 2 + th / 2;
            const double centredX = p.Left + p.Width / 2 - tw / 2;
            double x = 0, y = 0;
            switch (i) {
            case 0:
                x = p.Left + p.Width + n.xOffsetPct / 100 * p.Width;
                y = middleY;
                break;
            case 1:
                x = centredX;
                // The full text height is added, so that the lower edge of the text, not its upper
                // one, keeps the offset from the plot.
                y = p.Top + th + n.yOffsetPct / 100 * p.Height;
                break;
            case 2:
                x = p.Left - tw - n.xOffsetPct / 100 * p.Width;
                y = middleY;
                break;
            case 3:
                x = centredX;
                y = pBottom - n.yOffsetPct / 100 * p.Height;
                break;
            }
            PageText(0, static_cast<float>(PagePctX(x, q)), static_cast<float>(PagePctY(y, q)),
                     kAngleLabels[i], n.fontName, n.fontSize, c);
        }
    }
    // This position comes from the settings already in page percent, so it needs neither measuring
    // nor conversion.
    if (pol.polPrinterDivLabel.show == 1) {
        const PrintTitle& d = pol.polPrinterDivLabel;
        printer.SetFontSize(d.fontSize);
        PageText(0, d.xPct, d.yPct, divisionText, d.fontName, d.fontSize, c);
    }
}

void PlotterPolarNumbers(const std::string& divisionText, const PolSettings& pol, DrawContext& c) {
    const DeviceRect p = c.geometry.plotterPlot, q = c.geometry.plotterPage;
    const double pBottom = p.Top - p.Height;
    const PolarNumbersPlotter& n = pol.polPlotterNumbers;
    if (n.show == 1) {
        const float w = n.charWidth;
        for (int i = 0; i < 4; ++i) {
            const double e = PlotterTextWidth(kAngleLabels[i], w);
            const double middleY = p.Top - p.Height / 2 - e / 4;
            // Half the computed width is taken off to centre the text: at character width 0.2,
            // "180 DEG" is about 794 units wide and starts about 397 left of the centre.
            const double centredX = p.Left + p.Width / 2 - e / 2;
            double x = 0, y = 0;
            switch (i) {
            case 0:
                x = p.Left + p.Width + n.xOffsetPct / 100 * p.Width;
                y = middleY;
                break;
            case 1:
                x = centredX;
                y = p.Top + n.yOffsetPct / 100 * p.Height;
                break;
            case 2:
                x = p.Left - 2 * e - n.xOffsetPct / 100 * p.Width;
                y = middleY;
                break;
            case 3:
                x = centredX;
                y = pBottom - e / 2 - n.yOffsetPct / 100 * p.Height;
                break;
            }
            PageText(0, static_cast<float>(PagePctX(x, q)), static_cast<float>(PagePctY(y, q)),
                     kAngleLabels[i], "", w, c);
        }
    }
    if (pol.polPlotterDivLabel.show == 1) {
        const PlotterTitle& d = pol.polPlotterDivLabel;
        PageText(0, d.xPct, d.yPct, divisionText, "", d.charWidth, c);
    }
}

void DrawAxisNumbers(const AxisWindow& w, DrawContext& c) {
    // The layouts divide the plot's width and height by these counts, so one axis without
    // divisions leaves both without numbers.
    if (w.xDivs < 1 || w.yDivs < 1) return;
    c.device.AxisNumbers(c, w);
}

void DrawPolarAxisNumbers(float xStep, const PolSettings& pol, DrawContext& c) {
    // The text is built once, ahead of the device call, so its wording is the same on each device:
    // a step of 20 gives "Radial Division = 20.".
    c.device.PolarNumbers(c, "Radial Division = " + FormatAxisNumber(xStep), pol);
}

} // namespace curvista
