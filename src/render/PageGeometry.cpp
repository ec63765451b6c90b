#include "render/PageGeometry.h"

#include "render/Hpgl.h"

#include <algorithm>
#include <cmath>

namespace curvista {

namespace {

DeviceRect PageOnPaper(double paperWidth, double paperHeight, const LayoutPct& l) {
    return {paperWidth * l.WidthPct / 100, paperHeight * l.HeightPct / 100,
            paperWidth * l.LeftPct / 100, paperHeight * l.TopPct / 100};
}

DeviceRect PlotOnPage(const DeviceRect& p, const LayoutPct& l, bool polar) {
    DeviceRect plot;
    plot.Top = p.Top - p.Height * l.TopPct / 100;
    plot.Height = p.Height * l.HeightPct / 100;
    if (!polar) {
        plot.Width = p.Width * l.WidthPct / 100;
        plot.Left = p.Left + p.Width * l.LeftPct / 100;
        return plot;
    }
    if (plot.Height > 0.9 * p.Width) plot.Height = 0.9 * p.Width;
    plot.Width = plot.Height;
    plot.Left = p.Left + (p.Width - plot.Width) / 2;
    return plot;
}

// The plotter's scaling command takes 16-bit integers.
int ToPlotterUnits(double twips) {
    return static_cast<int>(std::nearbyint(std::clamp(twips, 0.0, 32767.0)));
}

} // namespace

void SetupPage(DrawContext& c) {
    const PltSettings& s = c.plt;
    switch (c.device) {
    case Device::Screen: {
        ScreenPage& page = *c.screen;
        const LayoutPct& l = s.screenPageLayout;
        ControlRect frame;
        frame.Width = page.WindowWidth() * l.WidthPct / 100;
        frame.Height = page.WindowHeight() * l.HeightPct / 100;
        frame.Left = l.LeftPct / 100 * page.WindowWidth();
        frame.Top = (page.WindowHeight() - frame.Height) * l.TopPct / 100;
        page.SetFrame(frame);
        break;
    }
    case Device::Printer:
        c.printer->SetScale(0, c.paperHeight, c.paperWidth, 0);
        c.geometry.printerPage =
            PageOnPaper(c.paperWidth, c.paperHeight,
                        c.multiPlotPrinting != 0 ? c.multiPlotLayout : s.printerPageLayout);
        break;
    case Device::Hpgl:
        HpglScale(*c.plotter, 0, ToPlotterUnits(c.paperWidth), 0, ToPlotterUnits(c.paperHeight));
        c.geometry.plotterPage = PageOnPaper(c.paperWidth, c.paperHeight, s.plotterPageLayout);
        break;
    case Device::None:
        break;
    }
}

void SetupPlotArea(DrawContext& c) {
    const PltSettings& s = c.plt;
    const bool polar = c.currentIsPolar != 0;
    switch (c.device) {
    case Device::Screen: {
        ScreenPage& page = *c.screen;
        const ControlRect frame = page.Frame();
        const LayoutPct& l = s.screenPlotLayout;
        ControlRect plot;
        plot.Top = frame.Top + frame.Height * l.TopPct / 100;
        plot.Height = frame.Height * l.HeightPct / 100;
        if (!polar) {
            plot.Width = frame.Width * l.WidthPct / 100;
            plot.Left = frame.Left + frame.Width * l.LeftPct / 100;
        } else {
            if (plot.Height > frame.Width) plot.Height = 0.9 * frame.Width;
            plot.Width = plot.Height;
            plot.Left = (frame.Width - plot.Width) / 2;
        }
        page.SetPlotPicture(plot);
        page.PlotCanvas().SetScale(0, 100, 100, 0);
        break;
    }
    case Device::Printer:
        c.geometry.printerPlot = PlotOnPage(c.geometry.printerPage, s.printerPlotLayout, polar);
        break;
    case Device::Hpgl:
        c.geometry.plotterPlot = PlotOnPage(c.geometry.plotterPage, s.plotterPlotLayout, polar);
        break;
    case Device::None:
        break;
    }
}

} // namespace curvista
