/*
 * Places the figure's five titles on the screen, on paper or in the plotter file. DrawTitles and
 * DrawPolarTitles hand over to the current device, and the three layout functions each walk the
 * titles in the same order with that device's settings. The screen gets boxes sized from the
 * margins around the plot picture, while paper and plotter get text at percentages of the page.
 */
#include "plot/Titles.h"

#include "plot/FigureDevice.h"
#include "plot/Primitives.h"
#include "render/Hpgl.h"
#include "render/TextCodec.h"

namespace curvista {

namespace {

// This sets the order of the walk only; the settings arrays are indexed by the title's own value.
constexpr TitleLine kOrder[kTitleLines] = {TopTitle, LegendTitle, BottomTitle, YAxisTitle,
                                           XAxisTitle};

// The boxes' places in the page window for one title; nothing when it stays hidden.
std::optional<ControlRect> ScreenPlace(TitleLine t, const ScreenTitleBox& s, const ControlRect& f,
                                       const ControlRect& g, bool polar) {
    if (s.show != 1) return std::nullopt;
    const double gBottom = g.Top + g.Height, fBottom = f.Top + f.Height;
    // The margins above, below and to the right of the plot picture; box heights are shares of the
    // first two.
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
        // A box reaching too close to the plot picture is dropped. With the frame's top at 0 and
        // the picture's at 100, 60 percent down and 36 high ends at 96: too low for the top title,
        // but allowed for the legend title, whose limit is 99.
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
        // The polar form measures up from the frame's bottom, so 10 percent of a frame 600 high
        // puts the box's top 60 above that edge.
        p.Top = polar ? fBottom - f.Height * s.topPct / 100 : f.Top + u * s.topPct / 100;
        p.Left = g.Left * s.leftPct / 100;
        p.Height = u * s.heightPct / 100;
        break;
    case XAxisTitle:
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

} // namespace

void ScreenTitles(FigureContext& f, const std::array<ScreenTitleBox, kTitleLines>& boxes,
                  bool polar) {
    ScreenPage& page = *f.draw.screen;
    const ControlRect frame = page.Frame(), plot = page.PlotPicture();
    for (const TitleLine t : kOrder) {
        // Hiding first means a title that gets no place stays hidden instead of keeping its
        // earlier box.
        page.HideTitle(t);
        if (const auto place = ScreenPlace(t, boxes[t], frame, plot, polar))
            page.ShowTitle(t, *place);
    }
}

void PaperTitles(FigureContext& f, const std::array<PrintTitle, kTitleLines>& titles) {
    DrawContext& c = f.draw;
    const DeviceRect q = c.geometry.printerPage;
    for (const TitleLine t : kOrder) {
        const PrintTitle& title = titles[t];
        const bool axis = t == YAxisTitle || t == XAxisTitle;
        // For the x axis title 1 means stacked and 2 means one centred line; a y axis title set to
        // 2 is not printed.
        const bool centred = (!axis && title.show == 1) || (t == XAxisTitle && title.show == 2);
        const bool stacked = axis && title.show == 1;
        if (!centred && !stacked) continue;
        c.printer->SetFontSize(title.fontSize);
        const std::string text = f.Title(t);
        if (stacked) {
            PageText(1, title.xPct, title.yPct, text, title.fontName, title.fontSize, c);
            continue;
        }
        // Measured in the title's own font, which PageText is about to set.
        if (!title.fontName.empty()) c.printer->SetFontName(ToQString(title.fontName));
        const double width = c.printer->TextWidth(ToQString(text));
        PageText(0, static_cast<float>(100 * ((q.Width - width) / 2) / q.Width), title.yPct, text,
                 title.fontName, title.fontSize, c);
    }
}

void PlotterTitles(FigureContext& f, const std::array<PlotterTitle, kTitleLines>& titles,
                   bool polar) {
    DrawContext& c = f.draw;
    const DeviceRect q = c.geometry.plotterPage;
    for (const TitleLine t : kOrder) {
        const PlotterTitle& v = titles[t];
        const std::string text = f.Title(t);
        // The text's length is estimated from its character count, not measured. Ten characters of
        // width 0.2 give 1701, which on a page 17010 wide starts the line at 45 percent.
        const double e = static_cast<double>(text.size()) * v.charWidth * 1.5 * 567;
        const auto centredX = static_cast<float>(100 * ((q.Width - e) / 2) / q.Width);
        switch (t) {
        case TopTitle:
        case LegendTitle:
        case BottomTitle:
            if (v.show == 1) PageText(0, centredX, v.yPct, text, "", v.charWidth, c);
            break;
        case YAxisTitle:
            if (v.show != 1) break;
            if (polar) {
                PageText(0, v.xPct, v.yPct, text, "", v.charWidth, c);
                break;
            }
            // Text now runs up the page, so its length is centred against the page height. The
            // direction must be set back afterwards, or the x axis title that follows would be
            // turned too.
            HpglDirection(*c.plotter, 0, 1);
            PageText(0, v.xPct, static_cast<float>(100 * ((q.Height - e) / 2) / q.Height), text, "",
                     v.charWidth, c);
            HpglDirection(*c.plotter, 1, 0);
            break;
        case XAxisTitle:
            if (v.show == 1)
                PageText(polar ? 0 : 1, v.xPct, v.yPct, text, "", v.charWidth, c);
            else if (v.show == 2)
                PageText(0, centredX, v.yPct, text, "", v.charWidth, c);
            break;
        }
    }
}

void DrawTitles(FigureContext& f) {
    f.draw.device.Titles(f, false);
}

void DrawPolarTitles(FigureContext& f) {
    f.draw.device.Titles(f, true);
}

} // namespace curvista
