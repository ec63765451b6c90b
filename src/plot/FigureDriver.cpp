#include "plot/FigureDriver.h"

#include "plot/AxisNumbers.h"
#include "plot/AxisScaling.h"
#include "plot/DrawingBounds.h"
#include "plot/FigureDevice.h"
#include "plot/PercentOfWindow.h"
#include "plot/PolarGrid.h"
#include "plot/Primitives.h"
#include "plot/Symbols.h"
#include "plot/Ticks.h"
#include "plot/Titles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace curvista {

namespace {

// A segment in percent of the plot area; the flags say whether clipping moved either end.
struct Segment {
    float x1, y1, x2, y2;
    bool visible = true, firstInside = true, lastInside = true;
};

// A point that clipping leaves where it is.
bool Inside(float x, float y) {
    return x >= 0 && x <= 100 && y >= 0 && y <= 100;
}

// Clips a segment to the square 0..100, right, left, top and bottom edge in turn; a pass that
// finds the segment outside does not stop the later ones.
void Clip(Segment& s) {
    if (s.x1 > 100 && s.x2 > 100) {
        s.visible = false;
    } else if (s.x2 > s.x1 && s.x2 > 100) {
        s.y2 = YAtX(100, s.x1, s.y1, s.x2, s.y2);
        s.x2 = 100;
        s.lastInside = false;
    } else if (s.x1 > s.x2 && s.x1 > 100) {
        s.y1 = YAtX(100, s.x1, s.y1, s.x2, s.y2);
        s.x1 = 100;
        s.firstInside = false;
    }
    if (s.x1 < 0 && s.x2 < 0) {
        s.visible = false;
    } else if (s.x2 > s.x1 && s.x1 < 0) {
        s.y1 = YAtX(0, s.x1, s.y1, s.x2, s.y2);
        s.x1 = 0;
        s.firstInside = false;
    } else if (s.x1 > s.x2 && s.x2 < 0) {
        s.y2 = YAtX(0, s.x1, s.y1, s.x2, s.y2);
        s.x2 = 0;
        s.lastInside = false;
    }
    if (s.y1 > 100 && s.y2 > 100) {
        s.visible = false;
    } else if (s.y2 > s.y1 && s.y2 > 100) {
        s.x2 = XAtY(100, s.x1, s.y1, s.x2, s.y2);
        s.y2 = 100;
        s.lastInside = false;
    } else if (s.y1 > s.y2 && s.y1 > 100) {
        s.x1 = XAtY(100, s.x1, s.y1, s.x2, s.y2);
        s.y1 = 100;
        s.firstInside = false;
    }
    if (s.y1 < 0 && s.y2 < 0) {
        s.visible = false;
    } else if (s.y2 > s.y1 && s.y1 < 0) {
        s.x1 = XAtY(0, s.x1, s.y1, s.x2, s.y2);
        s.y1 = 0;
        s.firstInside = false;
    } else if (s.y1 > s.y2 && s.y2 < 0) {
        s.x2 = XAtY(0, s.x1, s.y1, s.x2, s.y2);
        s.y2 = 0;
        s.lastInside = false;
    }
}

int SymbolSkip(int symbolSkipping, int points) {
    if (symbolSkipping != -1) return symbolSkipping;
    return points > 48 ? static_cast<int>(std::nearbyint(points / 24.0)) : 0;
}

void DrawLines(FigureContext& f, const AxisWindow& w, bool polar) {
    DrawContext& c = f.draw;
    const PltSettings& s = c.plt;
    const LoadedFigure& fig = f.figure;
    const bool clip = c.device.ClipsLines();
    const float xPerPct = static_cast<float>((double(w.xHigh) - w.xLow) / 100);
    const float yPerPct = static_cast<float>((double(w.yHigh) - w.yLow) / 100);
    const double xReciprocal = 1.0 / double(xPerPct), yReciprocal = 1.0 / double(yPerPct);
    const PlotSize area = c.device.PlotAreaSize(c);
    const float halfHeight =
        area.height > 0 ? static_cast<float>(s.symbolSize * area.width / area.height) : 0;
    const PieEdges pie = MakePieEdges();
    const int stride = std::max(1, c.pointStride);
    std::array<float, kPolylinePoints> runX, runY;
    float keyY = c.device.KeyTop(s);

    auto toPct = [&](float x, float y, float& px, float& py) {
        if (polar) {
            const double a = y / double(57.296f);
            const auto r = static_cast<double>(x);
            x = static_cast<float>(r * std::cos(a));
            y = static_cast<float>(r * std::sin(a));
        }
        px = PercentOf(double(x) - w.xLow, xPerPct, xReciprocal);
        py = PercentOf(double(y) - w.yLow, yPerPct, yReciprocal);
    };

    for (int l = 1; l <= fig.lineCount; ++l) {
        const GrfLine& line = f.Line(l);
        const int color = line.grfLineColor;
        SetPenStyle(c, line.grfLineType);
        const auto xs = fig.LineX(l);
        const auto ys = fig.LineY(l);
        const int points = fig.linePoints[l];
        const int skip = SymbolSkip(s.symbolSkipping, points);
        int counter = 0;
        auto symbol = [&](float x, float y) {
            DrawSymbol(x, y, line.grfLineSymbol, c, color, s.symbolSize, halfHeight,
                       line.grfLineType, pie);
        };
        // Without symbols, the segments that clipping leaves whole go to the device together.
        const bool plain = line.grfLineSymbol == 0;
        int runPoints = 0;
        auto flushRun = [&] {
            if (runPoints >= 2)
                c.device.PlotPolyline(c, runX.data(), runY.data(), runPoints, color);
            runPoints = 0;
        };
        float nextX = 0, nextY = 0;
        if (points > 0) toPct(xs[0], ys[0], nextX, nextY);
        for (int i = 1; i <= points - 1; ++i) {
            if (stride > 1 && i % stride != 0 && i != points - 1) continue;
            Segment seg;
            seg.x1 = nextX;
            seg.y1 = nextY;
            toPct(xs[i], ys[i], nextX, nextY);
            seg.x2 = nextX;
            seg.y2 = nextY;
            if (plain && (!clip || (Inside(seg.x1, seg.y1) && Inside(seg.x2, seg.y2)))) {
                if (runPoints == kPolylinePoints) flushRun();
                if (runPoints == 0) {
                    runX[0] = seg.x1;
                    runY[0] = seg.y1;
                    runPoints = 1;
                }
                runX[static_cast<std::size_t>(runPoints)] = seg.x2;
                runY[static_cast<std::size_t>(runPoints)] = seg.y2;
                ++runPoints;
                continue;
            }
            flushRun();
            if (clip) Clip(seg);
            const bool last = i == points - 1;
            if (seg.visible) {
                if (seg.firstInside) {
                    if (skip == 0) {
                        symbol(seg.x1, seg.y1);
                    } else if (i == 1 || counter == skip) {
                        symbol(seg.x1, seg.y1);
                        counter = 0;
                    } else {
                        ++counter;
                    }
                }
                PlotLine(seg.x1, seg.y1, seg.x2, seg.y2, c, color);
                // The last point gets its symbol whatever the skip, when clipping left it
                // where it is.
                if (last && seg.lastInside) symbol(seg.x2, seg.y2);
            }
            if (last && clip && line.grfLineSymbol != 0)
                c.device.KeyEntry(f, line, f.texts.Key(l), halfHeight, keyY);
        }
        flushRun();
    }
}

// One warning per axis whose marks or numbers are beyond what it can show.
void WarnOfCutMarks(const FigureContext& f, const char* axis, const char* kind, int divisions,
                    int minorDivisions, const char* marks, bool numbered) {
    const std::string has = "Figure " + std::to_string(f.figureNumber) + ": " + axis + " has " +
                            std::to_string(divisions) + " " + kind + " divisions";
    switch (MarksOnAxis(divisions, minorDivisions)) {
    case AxisMarks::All:
        break;
    case AxisMarks::MajorOnly:
        f.messages.Warning(has + " of " + std::to_string(minorDivisions) + ", more " + marks +
                           " than the " + std::to_string(kMaxMarksPerAxis) +
                           " an axis can show; only the major ones are drawn.");
        break;
    case AxisMarks::None:
        f.messages.Warning(has + ", more " + marks + " than the " +
                           std::to_string(kMaxMarksPerAxis) +
                           " an axis can show; they are not "
                           "drawn.");
        break;
    }
    if (numbered && !NumbersOnAxis(divisions))
        f.messages.Warning(has + ", more numbers than the " + std::to_string(kMaxNumbersPerAxis) +
                           " an axis can show; they are not drawn.");
}

} // namespace

DrawResult DrawFigure(FigureContext& f) {
    DrawContext& c = f.draw;
    const std::string figure = "Figure " + std::to_string(f.figureNumber);
    if (!f.defaults.HasFigure(f.figureNumber)) {
        // Without its block the figure has no scaling, lines or symbols to be drawn with.
        DrawResult nothing;
        nothing.drawn = Drawn::Nothing;
        nothing.message = figure +
                          " is not drawn: the Graphics Default Parameters file defines "
                          "only " +
                          std::to_string(f.defaults.figures.size()) + " figures.";
        return nothing;
    }
    const PltSettings& s = c.plt;
    SetupPage(c);
    c.device.StartFigure(c);
    if (s.pageFrameFlagA == 1 || s.pageFrameFlagB == 1) PageBox(0, 0, 100, 100, c);
    SetupPlotArea(c);
    const bool polar = f.Block().grfPolar != 0;
    if (polar) {
        DrawPolarGrid(f.pol.polarRadialDivs, f.pol.polarAngularDivs, c);
        WarnOfCutMarks(f, "the polar grid", "radial", f.pol.polarRadialDivs, 1, "circles", false);
        WarnOfCutMarks(f, "the polar grid", "angular", f.pol.polarAngularDivs, 1, "spokes", false);
    } else {
        PlotBox(0, 0, 100, 100, c, 0, 1);
    }

    AxisWindow w;
    const std::string unusable =
        ChooseAxisWindow(f.figure, f.Block(), f.pol.polarRadialDivs, f.figureNumber, f.messages, w);
    const bool usable = unusable.empty();
    if (usable) {
        if (polar) {
            DrawPolarAxisNumbers(w.xStep, f.pol, c);
        } else {
            DrawTicks(w.xDivs, w.yDivs, c);
            DrawAxisNumbers(w, c);
            WarnOfCutMarks(f, "the x axis", "major", w.xDivs, s.xMinorDivs, "ticks", true);
            WarnOfCutMarks(f, "the y axis", "major", w.yDivs, s.yMinorDivs, "ticks", true);
        }
    }
    if (polar)
        DrawPolarTitles(f);
    else
        DrawTitles(f);
    // The key stands for the lines drawn, as on paper, where it is part of them.
    if (usable) DrawLines(f, w, polar);
    if (usable) c.device.FinishKey(f);
    if (!usable)
        return {Drawn::WithoutData, figure + " is drawn without its data: " + unusable + ".", w,
                polar};
    return {Drawn::Whole, {}, w, polar};
}

} // namespace curvista
