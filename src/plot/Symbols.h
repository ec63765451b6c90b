#pragma once

#include "render/Canvas.h"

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

// The same symbol as a sample in a key picture, whose scale runs 0..100 with y down.
void DrawKeySample(int code, Canvas& key, const QColor& colour, const PieEdges& pie);

} // namespace curvista
