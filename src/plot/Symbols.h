#pragma once

#include "plot/DrawContext.h"

#include <array>

namespace curvista {

// The pie edges of the half-disc symbols: top, bottom, left and right, as negative angles so
// that the radius lines close the pie.
struct PieEdges {
    float top, bottom, left, right;
};
PieEdges MakePieEdges();

// One shape of a symbol in percent of the plot area relative to its centre: a box between two
// corners, a circle of radius x1 (an arc or pie from start to end when arc) or a line.
struct SymbolStroke {
    enum class Kind { Box, Circle, Line };
    Kind kind = Kind::Line;
    int fillStyle = 1;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool arc = false;
    float start = 0, end = 0;
};
// The shapes of symbol code 1..14 drawn in order; none for any other code.
struct SymbolStrokes {
    std::array<SymbolStroke, 3> strokes;
    int count = 0;
};
SymbolStrokes MakeSymbol(int code, float symbolSize, float halfHeight, const PieEdges& pie);

// Symbol code 1..14 at (x, y) in percent of the plot area, in the line's colour: drawn with a
// solid pen, after which the line's own pen style lineStyle is set again. symbolSize is the
// radius and half-width across, halfHeight the half-height of squares and crosses.
void DrawSymbol(float x, float y, int code, DrawContext& c, int color, float symbolSize,
                float halfHeight, int lineStyle, const PieEdges& pie);

// The same symbol as a sample in a key picture, whose scale runs 0..100 with y down.
void DrawKeySample(int code, Canvas& key, int color, const PieEdges& pie);

} // namespace curvista
