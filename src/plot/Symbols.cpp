/*
 * Turns a symbol code from 1 to 14 into at most three simple shapes and paints those shapes as a
 * sample in the key. MakeSymbol works them out around a centre at the origin, with y up and
 * without touching a canvas. DrawKeySample moves them to the sample's centre, turns y downwards
 * and draws them in list order, so a half with its own fill lands on top of its outline.
 */
#include "plot/Symbols.h"

#include "render/Palette.h"

#include <algorithm>

namespace curvista {

namespace {

constexpr float kPi = 3.14159f;

// Codes 1 and 3 belong to neither group, since their single shape has fill style 0, while both
// groups start from a base shape with style 1.
bool IsCircleSymbol(int code) {
    return code == 2 || (code >= 5 && code <= 10 && code != 6);
}
bool IsBoxOutlineSymbol(int code) {
    return code == 4 || code == 6 || (code >= 11 && code <= 14);
}

} // namespace

PieEdges MakePieEdges() {
    // The right edge is a negative zero, which compares equal to 0; only its sign bit sets it
    // apart.
    return {-kPi / 2, -3 * kPi / 2, -kPi, -0.0f};
}

SymbolStrokes MakeSymbol(int code, float symbolSize, float halfHeight, const PieEdges& pie) {
    SymbolStrokes out;
    if (code < 1 || code > 14) return out;
    const float s = symbolSize, t = halfHeight;
    auto add = [&](SymbolStroke::Kind kind, int fill, float x1, float y1, float x2, float y2) {
        // Nothing checks the bound here: the array holds three strokes, and codes 5 and 6 fill it
        // with a base shape and the two lines of the cross.
        out.strokes[static_cast<std::size_t>(out.count++)] = {kind, fill,  x1, y1, x2,
                                                              y2,   false, 0,  0};
    };
    auto box = [&](float x1, float y1, float x2, float y2, int fill) {
        add(SymbolStroke::Kind::Box, fill, x1, y1, x2, y2);
    };
    auto circle = [&](int fill) { add(SymbolStroke::Kind::Circle, fill, s, 0, 0, 0); };
    auto pieSector = [&](float from, float to) {
        circle(0);
        SymbolStroke& p = out.strokes[static_cast<std::size_t>(out.count - 1)];
        p.arc = true;
        p.start = from;
        p.end = to;
    };
    auto cross = [&] {
        add(SymbolStroke::Kind::Line, 1, 0, t, 0, -t);
        add(SymbolStroke::Kind::Line, 1, -s, 0, s, 0);
    };
    if (code == 1) {
        circle(0);
    } else if (IsCircleSymbol(code)) {
        circle(1);
        switch (code) {
        case 5:
            cross();
            break;
        case 7:
            // The same two edges in swapped order give the opposite half, as in codes 7 and 8.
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
        box(-s, -t, s, t, 0);
    } else if (IsBoxOutlineSymbol(code)) {
        box(-s, -t, s, t, 1);
        switch (code) {
        case 6:
            cross();
            break;
        case 11:
            box(-s, -t, 0, t, 0);
            break;
        case 12:
            box(0, -t, s, t, 0);
            break;
        case 13:
            box(-s, 0, s, t, 0);
            break;
        case 14:
            box(-s, -t, s, 0, 0);
            break;
        }
    }
    return out;
}

void DrawKeySample(int code, Canvas& key, const QColor& colour, const PieEdges& pie) {
    if (code < 1 || code > 14) return;
    key.SetFillColor(colour);
    key.SetScale(0, 0, 100, 100);
    // The symbol 35 across each way about (45, 45) of the picture, whose y runs down.
    constexpr double kCentre = 45, kSize = 35;
    const SymbolStrokes shape = MakeSymbol(code, kSize, kSize, pie);
    for (int i = 0; i < shape.count; ++i) {
        const SymbolStroke& p = shape.strokes[static_cast<std::size_t>(i)];
        // Code 13's upper half runs from (-35, 0) to (35, 35), which becomes (10, 45) to (80, 10);
        // the box call then sorts the corners to (10, 10) and (80, 45).
        const double x1 = kCentre + p.x1, y1 = kCentre - p.y1;
        const double x2 = kCentre + p.x2, y2 = kCentre - p.y2;
        switch (p.kind) {
        case SymbolStroke::Kind::Box:
            key.SetFillStyle(p.fillStyle);
            key.Box(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour,
                    false);
            break;
        case SymbolStroke::Kind::Circle:
            key.SetFillStyle(p.fillStyle);
            if (p.arc)
                key.Circle(kCentre, kCentre, p.x1, colour, p.start, p.end);
            else
                key.Circle(kCentre, kCentre, p.x1, colour);
            break;
        case SymbolStroke::Kind::Line:
            key.Line(x1, y1, x2, y2, colour);
            break;
        }
    }
}

} // namespace curvista
