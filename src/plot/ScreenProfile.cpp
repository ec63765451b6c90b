/*
 * Works out the places of everything in the page window and stores them in the layout's screen
 * part, without touching the controls. PlacePage creates that part and must run first, as the
 * other methods read its frame and plot rectangles. Numbers, titles and key are then appended as
 * rectangles with their texts, for ScreenBackend to apply. The page is asked for text widths, box
 * heights and the number of controls, so the result depends on its fonts and size. Here y runs
 * downwards, unlike in the plot's own scale.
 */
#include "plot/ScreenProfile.h"

#include "plot/AxisNumberTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace curvista {

namespace {

// A title box's place in the page window; none when it stays hidden.
std::optional<ControlRect> TitlePlace(TitleLine t, const ScreenTitleBox& s, const ControlRect& f,
                                      const ControlRect& g, bool polar) {
    if (s.show != 1) return std::nullopt;
    const double gBottom = g.Top + g.Height, fBottom = f.Top + f.Height;
    // Title boxes are sized by the free strips round the plot: u above it, d below it and r to its
    // right, inside the frame.
    const double u = g.Top - f.Top, d = fBottom - gBottom;
    const double r = (f.Left + f.Width) - (g.Left + g.Width);
    ControlRect p;
    switch (t) {
    case TopTitle:
    case LegendTitle:
        p.Width = g.Width * s.widthPct / 100;
        p.Top = f.Top + u * s.topPct / 100;
        p.Left = polar ? f.Left + f.Width * s.leftPct / 100 : (f.Width - p.Width) / 2;
        p.Height = u * s.heightPct / 100;
        // A title that would come too near the plot is dropped, the top title sooner than the
        // legend. With the frame at 0 and the plot at 100, a top of 60 and a height of 36 percent
        // end at 96: too low for the top title, but still allowed for the legend. The test uses
        // the height before any growing.
        if (p.Top + p.Height >= (t == TopTitle ? 0.95 : 0.99) * g.Top) return std::nullopt;
        break;
    case BottomTitle:
        if (polar) return std::nullopt;
        p.Width = g.Width * s.widthPct / 100;
        p.Top = gBottom + d * s.topPct / 100;
        p.Left = (f.Width - p.Width) / 2;
        p.Height = d * s.heightPct / 100;
        break;
    case YAxisTitle:
        p.Width = g.Left * s.widthPct / 100;
        // In a polar figure topPct is measured upwards from the frame's bottom edge, otherwise
        // downwards from its top within the strip above the plot.
        p.Top = polar ? fBottom - f.Height * s.topPct / 100 : f.Top + u * s.topPct / 100;
        p.Left = g.Left * s.leftPct / 100;
        p.Height = u * s.heightPct / 100;
        break;
    case XAxisTitle:
        // A polar x title is centred under the plot; otherwise it stands in the strip to the
        // right, with its width a percentage of that strip.
        if (polar) {
            p.Width = g.Width * s.widthPct / 100;
            p.Left = g.Left + (g.Width - p.Width) / 2;
        } else {
            p.Width = r * s.widthPct / 100;
            p.Left = (g.Left + g.Width) + r * s.leftPct / 100;
        }
        p.Top = gBottom + d * s.topPct / 100;
        p.Height = d * s.heightPct / 100;
        break;
    }
    return p;
}

// A box lower than its font needs is grown to that height about its middle, so that its text
// stays where the layout put it.
void GrowAboutMiddle(ControlRect& box, double height) {
    // A box at 50 with height 10 that needs 16 moves to 47, and its middle stays at 55. A box that
    // is high enough is not changed.
    if (box.Height >= height) return;
    box.Top -= (height - box.Height) / 2;
    box.Height = height;
}

} // namespace

void ScreenProfile::PlacePage(const FigureInputs& in, FigureLayout& layout) const {
    // Starts a new screen part, so whatever an earlier call left in it is gone.
    ScreenLayout& screen = layout.screen.emplace();
    const LayoutPct& l = in.plt.screenPageLayout;
    ControlRect frame;
    frame.Width = page_.WindowWidth() * l.WidthPct / 100;
    frame.Height = page_.WindowHeight() * l.HeightPct / 100;
    frame.Left = l.LeftPct / 100 * page_.WindowWidth();
    frame.Top = (page_.WindowHeight() - frame.Height) * l.TopPct / 100;
    // The plot is reckoned from the rectangle the page hands back, not from the one asked for, so
    // that both agree if the page alters it. The same holds for plotWidth and plotHeight below.
    screen.frame = page_.Placed(frame);
    const ControlRect& f = screen.frame;
    const LayoutPct& pl = in.plt.screenPlotLayout;
    ControlRect plot;
    plot.Top = f.Top + f.Height * pl.TopPct / 100;
    plot.Height = f.Height * pl.HeightPct / 100;
    if (!in.squareArea) {
        plot.Width = f.Width * pl.WidthPct / 100;
        plot.Left = f.Left + f.Width * pl.LeftPct / 100;
    } else {
        // A square area takes its side from the height. If that is more than the frame's width,
        // nine tenths of the width is used instead.
        if (plot.Height > f.Width) plot.Height = 0.9 * f.Width;
        plot.Width = plot.Height;
        plot.Left = (f.Width - plot.Width) / 2;
    }
    screen.plot = page_.Placed(plot);
    layout.plotWidth = screen.plot.Width;
    layout.plotHeight = screen.plot.Height;
}

void ScreenProfile::PlaceNumbers(const FigureInputs& in, FigureLayout& layout) const {
    ScreenLayout& screen = *layout.screen;
    const AxisWindow& w = layout.window;
    const ControlRect g = screen.plot, f = screen.frame;
    const double gBottom = g.Top + g.Height, fBottom = f.Top + f.Height;
    const int count = page_.LabelCount();
    const auto xs = AxisNumberTexts(w.xLow, w.xStep, w.xDivs);
    const double top = gBottom + (fBottom - gBottom) * in.plt.xLabelScreenGapPct / 100;
    for (int i = 0; i < static_cast<int>(xs.size()) && i < count; ++i) {
        ControlRect place;
        place.Top = top;
        place.Width = page_.TextWidth(xs[i]);
        place.Height = page_.LabelHeight(LabelAxis::X, i);
        // The end numbers are kept within the plot's width and the others centred on their
        // divisions. With Left 100, Width 500, 5 divisions and a text 20 wide, number 0 starts at
        // 100, number 2 at 290 and number 5 at 577.5.
        if (i == 0)
            place.Left = g.Left;
        else if (i == w.xDivs)
            place.Left = g.Left + 0.995 * g.Width - place.Width;
        else
            place.Left = g.Left + i * (g.Width / w.xDivs) - place.Width / 2;
        screen.labels.push_back({LabelAxis::X, i, place, xs[i]});
    }
    const auto ys = AxisNumberTexts(w.yLow, w.yStep, w.yDivs);
    // All y labels share the width of the widest text, so they form one column whose right edge
    // keeps the set gap from the plot.
    double widest = 0;
    for (const std::string& text : ys)
        widest = std::max(widest, page_.TextWidth(text));
    const double left = g.Left - (g.Left - f.Left) * in.plt.yLabelScreenGapPct / 100 - widest;
    for (int i = 0; i < static_cast<int>(ys.size()) && i < count; ++i) {
        ControlRect place;
        place.Left = left;
        place.Width = widest;
        place.Height = page_.LabelHeight(LabelAxis::Y, i);
        // The first number stands on the plot's bottom edge and the last hangs just under its top.
        // For a plot from 100 to 500 with 4 divisions and labels 20 high, the tops are 480 for
        // number 0, 390 for number 1 and 102 for number 4.
        if (i == 0)
            place.Top = gBottom - place.Height;
        else if (i == w.yDivs)
            place.Top = g.Top + 0.005 * g.Height;
        else
            place.Top = gBottom - i * (g.Height / w.yDivs) - place.Height / 2;
        screen.labels.push_back({LabelAxis::Y, i, place, ys[i]});
    }
}

void ScreenProfile::PlacePolarNumbers(const FigureInputs& in, const std::string& divisionText,
                                      FigureLayout& layout) const {
    ScreenLayout& screen = *layout.screen;
    const PolSettings& pol = in.pol;
    const ControlRect g = screen.plot, f = screen.frame;
    // The four angle labels borrow the first four y-axis labels, and the division text below
    // borrows x-axis label 0. With fewer than four labels on the page none of the angles is shown.
    if (pol.polScreenNumbers.show == 1 && page_.LabelCount() >= 4) {
        const double gapX = pol.polScreenNumbers.leftOffsetPct / 100 * g.Width;
        const double gapY = pol.polScreenNumbers.topOffsetPct / 100 * g.Height;
        for (int i = 0; i < 4; ++i) {
            ControlRect place;
            place.Width = page_.TextWidth(kAngleLabels[i]);
            place.Height = page_.LabelHeight(LabelAxis::Y, i);
            const double middleTop = g.Top + g.Height / 2 - place.Height / 2;
            const double centredLeft = g.Left + (g.Width - place.Width) / 2;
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
            screen.labels.push_back({LabelAxis::Y, i, place, kAngleLabels[i]});
        }
    }
    if (pol.polScreenDivLabel.show == 1 && page_.LabelCount() >= 1) {
        const ScreenTitleBox& d = pol.polScreenDivLabel;
        ControlRect place;
        place.Width = (g.Left - f.Left) * d.widthPct / 100;
        place.Left = f.Left + f.Width * d.leftPct / 100;
        // topPct counts upwards from the frame's bottom edge: in a frame from 0 to 600, 10 percent
        // puts the label's top at 540.
        place.Top = (f.Top + f.Height) - f.Height * d.topPct / 100;
        place.Height = f.Height * d.heightPct / 100;
        screen.labels.push_back({LabelAxis::X, 0, place, divisionText});
    }
}

void ScreenProfile::PlaceTitles(const FigureInputs& in, FigureLayout& layout) const {
    ScreenLayout& screen = *layout.screen;
    const bool polar = layout.polar;
    const auto& boxes = polar ? in.pol.polScreenTitle : in.plt.pltScreenTitle;
    std::array<std::optional<ControlRect>, kTitleLines> places;
    for (const TitleLine t : kTitleOrder) {
        places[t] = TitlePlace(t, boxes[t], screen.frame, screen.plot, polar);
        // The axis titles' boxes have many lines; the window fits their texts to them.
        if (places[t] && t != YAxisTitle && t != XAxisTitle)
            GrowAboutMiddle(*places[t], page_.TextBoxHeight());
    }
    // The top title and the legend below it, grown into each other, move apart by half the
    // overlap each.
    if (places[TopTitle] && places[LegendTitle]) {
        ControlRect &upper = *places[TopTitle], &lower = *places[LegendTitle];
        const double overlap = upper.Top + upper.Height - lower.Top;
        // Boxes set in the opposite order are left as they are. An upper box at 10 with height 30
        // and a lower one at 34 overlap by 6; they move to 7 and 37 and then just touch.
        if (upper.Top < lower.Top && overlap > 0) {
            upper.Top -= overlap / 2;
            lower.Top += overlap / 2;
        }
    }
    // Titles without a place are passed on too, because ScreenBackend::Controls needs the entry to
    // hide them.
    for (const TitleLine t : kTitleOrder)
        screen.titles.push_back({t, places[t]});
}

void ScreenProfile::PlaceKey(const FigureInputs& in, const std::vector<bool>& keyed, int firstSlot,
                             FigureLayout& layout) const {
    ScreenLayout& screen = *layout.screen;
    const PltSettings& s = in.plt;
    const ControlRect g = screen.plot, frame = screen.frame;
    const double frameRight = frame.Left + frame.Width, plotRight = g.Left + g.Width;
    const double left = plotRight + s.keyGapPctScreen / 100 * g.Width;
    const double box = s.keyBoxPctScreen / 100 * (frameRight - plotRight);
    double step = s.keyStepPctScreen / 100 * g.Height;
    // A text box lower than its font needs grows about its middle, beside its picture; the
    // entries then stand at least a grown box apart, so that no box covers the one before.
    const double textHeight = std::max(box, page_.TextBoxHeight());
    // The sign of the step is kept, so a key that runs upwards still does. With a box of 20 and a
    // text height of 28, a step of 22 becomes 28 and one of -22 becomes -28. If the font already
    // fits the box, the step stays as set, even when small.
    if (textHeight > box && std::abs(step) < textHeight) step = std::copysign(textHeight, step);
    double top = g.Top;
    for (int k = 0; k < firstSlot; ++k)
        top += step;
    // Slot and control number are the same, so the controls below firstSlot are left to other
    // entries.
    int k = firstSlot;
    for (int l = 1;
         l <= in.figure.lineCount && std::cmp_less(l, keyed.size()) && k < page_.KeyCount(); ++l) {
        const GrfLine& line = in.Line(l);
        // A line without a symbol uses up neither a slot nor a control.
        if (line.grfLineSymbol == 0) continue;
        ControlRect text;
        text.Left = left + 1.15 * box;
        text.Top = top;
        text.Width = 0.865 * (frameRight - text.Left);
        text.Height = box;
        // Only the text box grows and moves; the picture keeps its top and size, so the two stay
        // level about the same middle.
        GrowAboutMiddle(text, textHeight);
        screen.key.push_back({k,
                              l,
                              {left, top, box, box},
                              text,
                              box >= 50,
                              line.grfLineSymbol,
                              line.grfLineColor,
                              in.texts.Key(l),
                              false});
        top += step;
        ++k;
    }
}

} // namespace curvista
