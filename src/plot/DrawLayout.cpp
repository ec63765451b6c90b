#include "plot/DrawLayout.h"

#include "plot/AxisGeometry.h"
#include "plot/ColumnReduction.h"
#include "plot/PercentOfWindow.h"

#include <array>
#include <cmath>
#include <vector>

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

// Symbol code 1..14 at (x, y) in the line's colour: drawn with a solid pen, after which the
// line's own pen style is set again.
void DrawSymbol(FigureBackend& b, float x, float y, const GrfLine& line, const DataLines& d,
                const PieEdges& pie) {
    if (line.grfLineSymbol < 1 || line.grfLineSymbol > 14) return;
    b.SetPenStyle(0);
    b.Symbol(x, y, MakeSymbol(line.grfLineSymbol, d.symbolSize, d.symbolHalfHeight, pie),
             line.grfLineColor);
    b.SetPenStyle(line.grfLineType);
}

// The first lineCount lines of d, each followed by its entry of key.
void DrawLines(const FigureLayout& layout, const DataLines& d, int lineCount,
               const std::vector<KeyEntry>& key, FigureBackend& b) {
    const LoadedFigure& fig = *d.figure;
    const AxisWindow& w = layout.window;
    const bool clip = d.clipped;
    const float xPerPct = static_cast<float>((double(w.xHigh) - w.xLow) / 100);
    const float yPerPct = static_cast<float>((double(w.yHigh) - w.yLow) / 100);
    const double xReciprocal = 1.0 / double(xPerPct), yReciprocal = 1.0 / double(yPerPct);
    const PieEdges pie = MakePieEdges();
    std::array<float, kPolylinePoints> runX, runY;
    auto keyEntry = key.begin();

    auto inPlane = [&](float& x, float& y) {
        if (!layout.polar) return;
        const double a = y / double(57.296f);
        const auto r = static_cast<double>(x);
        x = static_cast<float>(r * std::cos(a));
        y = static_cast<float>(r * std::sin(a));
    };
    auto toPct = [&](float x, float y, float& px, float& py) {
        inPlane(x, y);
        px = PercentOf(double(x) - w.xLow, xPerPct, xReciprocal);
        py = PercentOf(double(y) - w.yLow, yPerPct, yReciprocal);
    };

    for (int l = 1; l <= lineCount; ++l) {
        const GrfLine& line = d.Style(l);
        const int color = line.grfLineColor;
        b.SetPenStyle(line.grfLineType);
        const auto xs = fig.LineX(l);
        const auto ys = fig.LineY(l);
        const int points = fig.linePoints[l];
        const int skip = SymbolSkip(d.symbolSkipping, points);
        int counter = 0;
        auto symbol = [&](float x, float y) { DrawSymbol(b, x, y, line, d, pie); };
        // Without symbols, the segments that clipping leaves whole go to the backend together.
        const bool plain = line.grfLineSymbol == 0;
        int runPoints = 0;
        auto flushRun = [&] {
            if (runPoints >= 2) b.PlotPolyline(runX.data(), runY.data(), runPoints, color);
            runPoints = 0;
        };
        if (d.quickColumns > 0) {
            // The quick picture: the line through the points each pixel column shows, then
            // the symbols the exact drawing puts there, reduced the same way. The surface
            // clips it, so every segment is whole and the symbols are at every (skip + 1)-th
            // point and at the last one.
            auto reduce = [&](int count, auto&& pointAt, auto&& keep) {
                ReduceToColumns(
                    count, d.quickColumns, w.xLow, w.xHigh,
                    [&](int i, double& x, double& y) {
                        const int p = pointAt(i);
                        float px = xs[p], py = ys[p];
                        inPlane(px, py);
                        x = px;
                        y = py;
                    },
                    [&](int i) { keep(pointAt(i)); });
            };
            // With a symbol at every point, the symbols' points are the line's.
            const bool everyPoint = !plain && skip == 0;
            std::vector<int> kept;
            reduce(
                points, [](int i) { return i; },
                [&](int p) {
                    if (everyPoint) kept.push_back(p);
                    if (runPoints == kPolylinePoints) {
                        const float x = runX.back(), y = runY.back(); // the run is full
                        flushRun();
                        runX[0] = x;
                        runY[0] = y;
                        runPoints = 1;
                    }
                    toPct(xs[p], ys[p], runX[static_cast<std::size_t>(runPoints)],
                          runY[static_cast<std::size_t>(runPoints)]);
                    ++runPoints;
                });
            flushRun();
            if (everyPoint && points >= 2) {
                for (const int p : kept) {
                    float x = 0, y = 0;
                    toPct(xs[p], ys[p], x, y);
                    symbol(x, y);
                }
            } else if (!plain && points >= 2) {
                const int every = skip + 1, onSkip = (points - 2) / every + 1;
                reduce(
                    onSkip + 1, [&](int k) { return k < onSkip ? k * every : points - 1; },
                    [&](int p) {
                        float x = 0, y = 0;
                        toPct(xs[p], ys[p], x, y);
                        symbol(x, y);
                    });
            }
        } else {
            float nextX = 0, nextY = 0;
            if (points > 0) toPct(xs[0], ys[0], nextX, nextY);
            for (int i = 1; i <= points - 1; ++i) {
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
                    b.PlotLine(seg.x1, seg.y1, seg.x2, seg.y2, color);
                    // The last point gets its symbol whatever the skip, when clipping left it
                    // where it is.
                    if (last && seg.lastInside) symbol(seg.x2, seg.y2);
                }
            }
        }
        flushRun();
        if (keyEntry != key.end() && keyEntry->line == l) {
            DrawSymbol(b, keyEntry->x, keyEntry->y, line, d, pie);
            b.Text(layout, keyEntry->text);
            ++keyEntry;
        }
    }
}

} // namespace

void DrawLayout(const FigureLayout& layout, FigureBackend& b) {
    if (layout.drawn == Drawn::Nothing) return;
    b.StartPage(layout);
    if (layout.pageFrame) b.PageFrame(layout);
    if (layout.grid) {
        for (const PlotSegment& s : layout.grid->cross)
            b.PlotLine(s.x1, s.y1, s.x2, s.y2, 0);
        for (const float r : layout.grid->rings)
            b.PlotCircle(50, 50, r, 0, 1, false, 0, 0);
        for (const PlotSegment& s : layout.grid->spokes)
            b.PlotLine(s.x1, s.y1, s.x2, s.y2, 0);
    } else {
        b.PlotBox(0, 0, 100, 100, 0, 1);
    }
    for (const PlotSegment& s : layout.ticks)
        b.PlotLine(s.x1, s.y1, s.x2, s.y2, 0);
    for (const PlacedText& t : layout.numbers)
        b.Text(layout, t);
    for (const PlacedText& t : layout.titles)
        b.Text(layout, t);
    if (layout.drawn == Drawn::Whole) {
        // The other run goes first, muted, so that the figure's own lines lie over it.
        if (layout.other && layout.other->lineCount > 0) {
            b.SetMuted(true);
            DrawLines(layout, layout.other->lines, layout.other->lineCount, layout.other->key, b);
            b.SetMuted(false);
        }
        DrawLines(layout, layout.lines, layout.lines.figure->lineCount, layout.key, b);
    }
    b.Controls(layout);
    b.EndFigure(layout);
}

} // namespace curvista
