/*
 * Works out where a figure's numbers, titles and key texts go on paper, and records them in the
 * layout for later printing. PlacePage comes first: it sets the canvas scale, the font scale and
 * the page and plot rectangles that the other steps measure against. Widths and heights come from
 * the canvas in its current font, and most positions are then turned into percent of the page. The
 * current font is shared state, held on the canvas for measuring and in the layout for the
 * records, so the order in which texts are placed decides which font a text without its own
 * receives.
 */
#include "plot/PaperProfile.h"

#include "plot/AxisNumberTexts.h"
#include "plot/OnPaper.h"
#include "render/TextCodec.h"

#include <cmath>
#include <utility>

namespace curvista {

// Canvas and layout must change together; otherwise a text would be measured in one font and
// recorded with another.
void PaperProfile::SetFontName(FigureLayout& layout, const std::string& name) const {
    fonts_.SetFontName(ToQString(name));
    layout.endFontName = name;
}

void PaperProfile::SetFontSize(FigureLayout& layout, float size) const {
    // The only place where sizes are scaled, so callers pass the size from the settings: 10 at a
    // scale of 0.5 becomes 5. Passing endFontSize back in would scale it twice.
    size *= fontScale_;
    fonts_.SetFontSize(size);
    // A size that is zero, negative, infinite or NaN is not recorded, and the layout keeps the
    // last usable one.
    if (size > 0 && std::isfinite(size)) layout.endFontSize = size;
}

void PaperProfile::PageText(FigureLayout& layout, std::vector<PlacedText>& texts, bool stacked,
                            float x, float y, const std::string& text, const std::string& fontName,
                            float fontSize) const {
    // An empty text adds no record and leaves the current font alone.
    if (text.empty()) return;
    if (!fontName.empty()) SetFontName(layout, fontName);
    if (fontSize > 0) SetFontSize(layout, fontSize);
    PlacedText placed;
    placed.x = x;
    placed.y = y;
    placed.text = text;
    placed.stacked = stacked;
    // Taken from the layout, not from the arguments, so the record holds the scaled size and any
    // font inherited from an earlier text.
    placed.fontName = layout.endFontName;
    placed.fontSize = layout.endFontSize;
    texts.push_back(std::move(placed));
}

void PaperProfile::PlacePage(const FigureInputs& in, FigureLayout& layout) const {
    // Texts are measured in twips of the sheet, as they are printed.
    fonts_.SetScale(0, paperHeight_, paperWidth_, 0);
    const LayoutPct& page = in.plt.printerPageLayout;
    // Has to be set before any font size. Without a cell it goes back to 1, so the scale of an
    // earlier placement does not linger.
    fontScale_ = cell_ ? CellFontScale(page, *cell_) : 1;
    // The cell replaces only the page layout; the plot area within it still follows the settings.
    PlaceOnPaper(layout, paperWidth_, paperHeight_, cell_ ? *cell_ : page, in.plt.printerPlotLayout,
                 in.squareArea);
}

void PaperProfile::PlaceNumbers(const FigureInputs& in, FigureLayout& layout) const {
    const PltSettings& s = in.plt;
    const AxisWindow& w = layout.window;
    const DeviceRect p = layout.plot, q = layout.page;
    // With y up, Top is the larger value and the bottom edge lies Height below it.
    const double pBottom = p.Top - p.Height;
    // The font is set before the loop because TextWidth measures in it, and PageText sets it only
    // after the position is known.
    SetFontSize(layout, s.xLabelPrinterFontSize);
    SetFontName(layout, s.xLabelPrinterFont);
    const auto xs = AxisNumberTexts(w.xLow, w.xStep, w.xDivs);
    for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
        const double width = fonts_.TextWidth(ToQString(xs[i]));
        const double x = XNumberLeft(i, w.xDivs, p, width);
        // Only x depends on the measured width and needs converting to percent of the page; y
        // comes from the settings as a percent already.
        PageText(layout, layout.numbers, false, static_cast<float>(PagePctX(x, q)),
                 s.xLabelPrinterY, xs[i], s.xLabelPrinterFont, s.xLabelPrinterFontSize);
    }
    SetFontSize(layout, s.yLabelPrinterFontSize);
    SetFontName(layout, s.yLabelPrinterFont);
    const auto ys = AxisNumberTexts(w.yLow, w.yStep, w.yDivs);
    const double yUnit = p.Height / w.yDivs;
    for (int i = 0; i < static_cast<int>(ys.size()); ++i) {
        const QString text = ToQString(ys[i]);
        const double width = fonts_.TextWidth(text), height = fonts_.TextHeight(text);
        // Numbers are right-aligned: each starts its own width plus the gap to the left of the
        // plot. With the plot at 2000, a width of 400 and a gap of 1 percent on a page 10000 wide,
        // x is 1500.
        const double x = p.Left - width - s.yLabelPrinterGapPct / 100.0 * q.Width;
        // y is the top of the text. The first number stands on the bottom edge and the last hangs
        // from the top edge, so neither sticks out; the others are centred on their division. With
        // a bottom of 1000, a height of 200 and a unit of 1500, the first is at 1200 and the
        // second at 2600.
        const double y = i == 0         ? pBottom + height
                         : i == w.yDivs ? p.Top
                                        : pBottom + i * yUnit + height / 2;
        PageText(layout, layout.numbers, false, static_cast<float>(PagePctX(x, q)),
                 static_cast<float>(PagePctY(y, q)), ys[i], s.yLabelPrinterFont,
                 s.yLabelPrinterFontSize);
    }
}

void PaperProfile::PlacePolarNumbers(const FigureInputs& in, const std::string& divisionText,
                                     FigureLayout& layout) const {
    const PolSettings& pol = in.pol;
    const DeviceRect p = layout.plot, q = layout.page;
    const double pBottom = p.Top - p.Height;
    if (pol.polPrinterNumbers.show == 1) {
        const PolarNumbersPrint& n = pol.polPrinterNumbers;
        SetFontSize(layout, n.fontSize);
        SetFontName(layout, n.fontName);
        for (int i = 0; i < 4; ++i) {
            const QString text = QString::fromLatin1(kAngleLabels[i]);
            const double tw = fonts_.TextWidth(text), th = fonts_.TextHeight(text);
            // The text hangs from y, so half its height is added to centre it on the middle of the
            // plot.
            const double middleY = p.Top - p.Height / 2 + th / 2;
            const double centredX = p.Left + p.Width / 2 - tw / 2;
            double x = 0, y = 0;
            // The labels go right, top, left and bottom, in the order of kAngleLabels. Offsets are
            // percent of the plot, not of the page.
            switch (i) {
            case 0:
                // For a plot at 1000 that is 4000 wide and an offset of 2, the right label starts
                // at 5080. On the left, a label 300 wide starts at 620, because its width must be
                // taken off as well.
                x = p.Left + p.Width + n.xOffsetPct / 100 * p.Width;
                y = middleY;
                break;
            case 1:
                x = centredX;
                // The text height is added so that the whole label clears the top edge; the bottom
                // label needs no such term, as it already hangs downwards.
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
            PageText(layout, layout.numbers, false, static_cast<float>(PagePctX(x, q)),
                     static_cast<float>(PagePctY(y, q)), kAngleLabels[i], n.fontName, n.fontSize);
        }
    }
    if (pol.polPrinterDivLabel.show == 1) {
        const PrintTitle& d = pol.polPrinterDivLabel;
        // Takes effect even when divisionText is empty and PageText adds nothing, so later texts
        // can still inherit this size.
        SetFontSize(layout, d.fontSize);
        PageText(layout, layout.numbers, false, d.xPct, d.yPct, divisionText, d.fontName,
                 d.fontSize);
    }
}

void PaperProfile::PlaceTitles(const FigureInputs& in, FigureLayout& layout) const {
    const DeviceRect q = layout.page;
    const auto& titles = layout.polar ? in.pol.polPrinterTitle : in.plt.pltPrinterTitle;
    for (const TitleLine t : kTitleOrder) {
        const PrintTitle& title = titles[t];
        const bool axis = t == YAxisTitle || t == XAxisTitle;
        // What show means depends on the title: 1 centres an ordinary title but stacks an axis
        // title, and 2 centres the x axis title only. Every other combination is skipped.
        const bool centred = (!axis && title.show == 1) || (t == XAxisTitle && title.show == 2);
        const bool stacked = axis && title.show == 1;
        if (!centred && !stacked) continue;
        SetFontSize(layout, title.fontSize);
        const std::string& text = in.texts.titles[t];
        if (stacked) {
            PageText(layout, layout.titles, true, title.xPct, title.yPct, text, title.fontName,
                     title.fontSize);
            continue;
        }
        // Measured in the title's own font, which the text is about to set.
        if (!title.fontName.empty()) SetFontName(layout, title.fontName);
        const double width = fonts_.TextWidth(ToQString(text));
        // Half of the free width, as percent of the page: a title 2000 wide on a page of 10000
        // starts at 40.
        PageText(layout, layout.titles, false,
                 static_cast<float>(100 * ((q.Width - width) / 2) / q.Width), title.yPct, text,
                 title.fontName, title.fontSize);
    }
}

void PaperProfile::PlaceKey(const FigureInputs& in, const std::vector<bool>& keyed, int firstSlot,
                            FigureLayout& layout) const {
    const PltSettings& s = in.plt;
    // Starts below the slots already taken: a top of 90, a step of 4 and a firstSlot of 2 give 82.
    // Stepping down one slot at a time rounds exactly as the entries themselves do.
    float keyY = s.keyTopPctPrinter;
    for (int k = 0; k < firstSlot; ++k)
        keyY -= s.keyStepPctPrinter;
    // Lines count from 1, so element 0 of keyed is never read. A keyed list shorter than the line
    // count ends the loop early, and cmp_less compares the signed index with the unsigned size
    // correctly.
    for (int l = 1; l <= in.figure.lineCount && std::cmp_less(l, keyed.size()); ++l) {
        // A line left out of the key uses no slot, so the entries stay evenly spaced.
        if (!keyed[static_cast<std::size_t>(l)]) continue;
        // Key texts are printed in the key's font whatever it is.
        SetFontName(layout, s.keyFontName);
        SetFontSize(layout, s.keyFontSizePrinter);
        PlacedText text;
        // Key positions are percent of the plot area, unlike the numbers and titles, which refer
        // to the page.
        text.area = PlacedText::Area::Plot;
        text.x = s.keyLeftPctPrinter + 3;
        text.y = keyY + 3 * s.symbolSize;
        text.text = in.texts.Key(l);
        text.fontName = layout.endFontName;
        text.fontSize = layout.endFontSize;
        layout.key.push_back({l, s.keyLeftPctPrinter, keyY, std::move(text)});
        keyY -= s.keyStepPctPrinter;
    }
}

} // namespace curvista
