/*
 * Works out where the texts of a plotter page stand and appends them to the layout's numbers,
 * titles and key; nothing is drawn here. Positions are reckoned in twips with y up from the
 * layout's page and plot rectangles, so these must be set before numbers and titles are placed.
 * They then go into the layout as percent of the page. The key is the exception: it needs no
 * rectangle, as its settings are percentages already. The methods are const and keep nothing
 * between calls, so calling one twice on the same layout appends its texts twice.
 */
#include "plot/PlotterProfile.h"

#include "plot/AxisNumberTexts.h"
#include "plot/OnPaper.h"

#include <utility>

namespace curvista {

namespace {

// A plotter text's width: characters times character width, 567 units to the centimetre.
double TextWidth(const std::string& text, float charWidth) {
    // The cell width is in centimetres, so 4 characters of 0.2 give 4 * 0.2 * 567 = 453.6 twips.
    // The length counts bytes, not letters.
    return static_cast<double>(text.size()) * charWidth * 567;
}

// A text on the page in characters of the given width; an empty one is not written.
void PageText(std::vector<PlacedText>& texts, bool stacked, float x, float y,
              const std::string& text, float charWidth, bool upright = false) {
    // An upright text is kept even when empty, so an empty y-axis title still adds an entry to the
    // layout.
    if (text.empty() && !upright) return;
    PlacedText placed;
    placed.x = x;
    placed.y = y;
    placed.text = text;
    placed.stacked = stacked;
    placed.upright = upright;
    placed.fontSize = charWidth;
    texts.push_back(std::move(placed));
}

} // namespace

void PlotterProfile::PlacePage(const FigureInputs& in, FigureLayout& layout) const {
    PlaceOnPaper(layout, paperWidth_, paperHeight_, in.plt.plotterPageLayout,
                 in.plt.plotterPlotLayout, in.squareArea);
}

void PlotterProfile::PlaceNumbers(const FigureInputs& in, FigureLayout& layout) const {
    const PltSettings& s = in.plt;
    const AxisWindow& w = layout.window;
    const DeviceRect p = layout.plot, q = layout.page;
    const double pBottom = p.Top - p.Height;
    const auto xs = AxisNumberTexts(w.xLow, w.xStep, w.xDivs);
    for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
        const double width = TextWidth(xs[i], s.xLabelPlotterCharWidth);
        const double x = XNumberLeft(i, w.xDivs, p, width);
        PageText(layout.numbers, false, static_cast<float>(PagePctX(x, q)), s.xLabelPlotterY, xs[i],
                 s.xLabelPlotterCharWidth);
    }
    const auto ys = AxisNumberTexts(w.yLow, w.yStep, w.yDivs);
    const double yUnit = p.Height / w.yDivs;
    for (int i = 0; i < static_cast<int>(ys.size()); ++i) {
        const double width = TextWidth(ys[i], s.yLabelPlotterCharWidth);
        // Subtracting the number's own width lines up the right ends of all the y numbers, one gap
        // to the left of the plot. The gap is a percentage of the page width, not of the plot's.
        const double x = p.Left - width - s.yLabelPlotterGapPct / 100.0 * q.Width;
        // Centred on its division by half its width, as the plotter's numbers always were.
        const double y = i == 0 ? pBottom : pBottom + i * yUnit - width / 2;
        PageText(layout.numbers, false, static_cast<float>(PagePctX(x, q)),
                 static_cast<float>(PagePctY(y, q)), ys[i], s.yLabelPlotterCharWidth);
    }
}

void PlotterProfile::PlacePolarNumbers(const FigureInputs& in, const std::string& divisionText,
                                       FigureLayout& layout) const {
    const PolSettings& pol = in.pol;
    const DeviceRect p = layout.plot, q = layout.page;
    const double pBottom = p.Top - p.Height;
    const PolarNumbersPlotter& n = pol.polPlotterNumbers;
    if (n.show == 1) {
        const float w = n.charWidth;
        for (int i = 0; i < 4; ++i) {
            const double e = TextWidth(kAngleLabels[i], w);
            // The plotter text has no measured height, so a quarter of its width is taken off to
            // bring it down to the middle. A text 300 wide starts 75 below the plot's centre line.
            const double middleY = p.Top - p.Height / 2 - e / 4;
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
                // The text starts two of its widths and the offset left of the plot, so its end
                // stays one width and the offset away. With Left 1000, a width of 300 and an
                // offset of 200, x is 200 and the text ends at 500.
                x = p.Left - 2 * e - n.xOffsetPct / 100 * p.Width;
                y = middleY;
                break;
            case 3:
                x = centredX;
                y = pBottom - e / 2 - n.yOffsetPct / 100 * p.Height;
                break;
            }
            PageText(layout.numbers, false, static_cast<float>(PagePctX(x, q)),
                     static_cast<float>(PagePctY(y, q)), kAngleLabels[i], w);
        }
    }
    if (pol.polPlotterDivLabel.show == 1) {
        const PlotterTitle& d = pol.polPlotterDivLabel;
        // The label's place is already in percent of the page, so it is passed on without PagePctX
        // or PagePctY.
        PageText(layout.numbers, false, d.xPct, d.yPct, divisionText, d.charWidth);
    }
}

void PlotterProfile::PlaceTitles(const FigureInputs& in, FigureLayout& layout) const {
    const DeviceRect q = layout.page;
    const bool polar = layout.polar;
    const auto& titles = polar ? in.pol.polPlotterTitle : in.plt.pltPlotterTitle;
    for (const TitleLine t : kTitleOrder) {
        const PlotterTitle& v = titles[t];
        const std::string& text = in.texts.titles[t];
        // Titles are reckoned at one and a half cells a character, unlike the numbers. Ten
        // characters of 0.3 come to 2551.5 twips; on a page 12000 wide the left margin is 4724.25,
        // which makes centredX about 39.4. A title wider than the page gives a negative start.
        const double e = static_cast<double>(text.size()) * v.charWidth * 1.5 * 567;
        const auto centredX = static_cast<float>(100 * ((q.Width - e) / 2) / q.Width);
        switch (t) {
        case TopTitle:
        case LegendTitle:
        case BottomTitle:
            if (v.show == 1) PageText(layout.titles, false, centredX, v.yPct, text, v.charWidth);
            break;
        case YAxisTitle:
            if (v.show != 1) break;
            // A polar figure takes its y title level and at the place set for it. Otherwise the
            // title runs upwards, and its length is centred on the page height instead of using
            // yPct.
            if (polar) {
                PageText(layout.titles, false, v.xPct, v.yPct, text, v.charWidth);
                break;
            }
            PageText(layout.titles, false, v.xPct,
                     static_cast<float>(100 * ((q.Height - e) / 2) / q.Height), text, v.charWidth,
                     true);
            break;
        case XAxisTitle:
            // A show value of 1 puts the title at its own place, stacked unless the figure is
            // polar; 2 centres it across the page on one line.
            if (v.show == 1)
                PageText(layout.titles, !polar, v.xPct, v.yPct, text, v.charWidth);
            else if (v.show == 2)
                PageText(layout.titles, false, centredX, v.yPct, text, v.charWidth);
            break;
        }
    }
}

void PlotterProfile::PlaceKey(const FigureInputs& in, const std::vector<bool>& keyed, int firstSlot,
                              FigureLayout& layout) const {
    const PltSettings& s = in.plt;
    float keyY = s.keyTopPctPlotter;
    // Leaves the first slots free. With a top of 90, a step of 5 and firstSlot 2, the first entry
    // stands at 80 and the next at 75.
    for (int k = 0; k < firstSlot; ++k)
        keyY -= s.keyStepPctPlotter;
    for (int l = 1; l <= in.figure.lineCount && std::cmp_less(l, keyed.size()); ++l) {
        // Element 0 is not read, as lines count from 1. A line without a key entry takes no slot,
        // so the entries below it close up.
        if (!keyed[static_cast<std::size_t>(l)]) continue;
        PlacedText text;
        text.area = PlacedText::Area::Plot;
        text.x = s.keyLeftPctPlotter + 3;
        text.y = keyY - 2 * s.symbolSize;
        text.text = in.texts.Key(l);
        text.fontSize = s.keyFontSizePlotter;
        layout.key.push_back({l, s.keyLeftPctPlotter, keyY, std::move(text)});
        keyY -= s.keyStepPctPlotter;
    }
}

} // namespace curvista
