#include "plot/Symbols.h"

#include "plot/Primitives.h"
#include "render/Palette.h"

namespace curvista {

namespace {

constexpr float kPi = 3.14159f;

bool IsCircleSymbol(int code) {
    return code == 2 || (code >= 5 && code <= 10 && code != 6);
}
bool IsBoxOutlineSymbol(int code) {
    return code == 4 || code == 6 || (code >= 11 && code <= 14);
}

} // namespace

PieEdges MakePieEdges() {
    return {-kPi / 2, -3 * kPi / 2, -kPi, -0.0f};
}

void DrawSymbol(float x, float y, int code, DrawContext& c, int color, float symbolSize,
                float halfHeight, int lineStyle, const PieEdges& pie) {
    if (code < 1 || code > 14) return;
    const float s = symbolSize, t = halfHeight;
    SetPenStyle(c, 0);
    auto cross = [&] {
        PlotLine(x, y + t, x, y - t, c, color);
        PlotLine(x - s, y, x + s, y, c, color);
    };
    if (code == 1) {
        PlotCircle(x, y, s, c, color, 0, 0, 0, 0);
    } else if (IsCircleSymbol(code)) {
        PlotCircle(x, y, s, c, color, 1, 0, 0, 0);
        switch (code) {
        case 5:
            cross();
            break;
        case 7:
            PlotCircle(x, y, s, c, color, 0, 1, pie.top, pie.bottom);
            break;
        case 8:
            PlotCircle(x, y, s, c, color, 0, 1, pie.bottom, pie.top);
            break;
        case 9:
            PlotCircle(x, y, s, c, color, 0, 1, pie.left, pie.right);
            break;
        case 10:
            PlotCircle(x, y, s, c, color, 0, 1, pie.right, pie.left);
            break;
        }
    } else if (code == 3) {
        PlotBox(x - s, y - t, x + s, y + t, c, color, 0);
    } else if (IsBoxOutlineSymbol(code)) {
        PlotBox(x - s, y - t, x + s, y + t, c, color, 1);
        switch (code) {
        case 6:
            cross();
            break;
        case 11:
            PlotBox(x - s, y - t, x, y + t, c, color, 0);
            break;
        case 12:
            PlotBox(x, y - t, x + s, y + t, c, color, 0);
            break;
        case 13:
            PlotBox(x - s, y, x + s, y + t, c, color, 0);
            break;
        case 14:
            PlotBox(x - s, y - t, x + s, y, c, color, 0);
            break;
        }
    }
    SetPenStyle(c, lineStyle);
}

void DrawKeySample(int code, Canvas& key, int color, const PieEdges& pie) {
    if (code < 1 || code > 14) return;
    const QColor colour = PaletteColor(color);
    key.SetFillColor(colour);
    key.SetScale(0, 0, 100, 100);
    auto box = [&](double x1, double y1, double x2, double y2, int fill) {
        key.SetFillStyle(fill);
        key.Box(x1, y1, x2, y2, colour, false);
    };
    auto cross = [&] {
        key.Line(45, 10, 45, 80, colour);
        key.Line(10, 45, 80, 45, colour);
    };
    auto pieSector = [&](float from, float to) {
        key.SetFillStyle(0);
        key.Circle(45, 45, 35, colour, from, to);
    };
    if (code == 1) {
        key.SetFillStyle(0);
        key.Circle(45, 45, 35, colour);
    } else if (IsCircleSymbol(code)) {
        key.SetFillStyle(1);
        key.Circle(45, 45, 35, colour);
        switch (code) {
        case 5:
            cross();
            break;
        case 7:
            pieSector(pie.top, pie.bottom);
            break;
        case 8:
            pieSector(pie.bottom, pie.top);
            break;
        case 9:
            pieSector(pie.left, pie.right);
            break;
        case 10:
            pieSector(pie.right, pie.left);
            break;
        }
    } else if (code == 3) {
        box(10, 10, 80, 80, 0);
    } else if (IsBoxOutlineSymbol(code)) {
        box(10, 10, 80, 80, 1);
        switch (code) {
        case 6:
            cross();
            break;
        case 11:
            box(10, 10, 45, 80, 0);
            break;
        case 12:
            box(45, 10, 80, 80, 0);
            break;
        case 13:
            box(10, 10, 80, 45, 0);
            break;
        case 14:
            box(10, 45, 80, 80, 0);
            break;
        }
    }
}

} // namespace curvista
