#pragma once

#include "plot/DrawContext.h"

namespace curvista {

// The pie edges of the half-disc symbols: top, bottom, left and right, as negative angles so
// that the radius lines close the pie.
struct PieEdges {
    float top, bottom, left, right;
};
PieEdges MakePieEdges();

// Symbol code 1..14 at (x, y) in percent of the plot area, in the line's colour: drawn with a
// solid pen, after which the line's own pen style lineStyle is set again. symbolSize is the
// radius and half-width across, halfHeight the half-height of squares and crosses.
void DrawSymbol(float x, float y, int code, DrawContext& c, int color, float symbolSize,
                float halfHeight, int lineStyle, const PieEdges& pie);

// The same symbol as a sample in a key picture, whose scale runs 0..100 with y down.
void DrawKeySample(int code, Canvas& key, int color, const PieEdges& pie);

} // namespace curvista
