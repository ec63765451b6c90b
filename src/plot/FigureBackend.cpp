/*
 * Breaks a symbol into strokes, drawn in array order through the backend's own primitives.
 */
#include "plot/FigureBackend.h"

namespace curvista {

void FigureBackend::Symbol(float x, float y, const SymbolStrokes& shape, int color) {
    for (int i = 0; i < shape.count; ++i) {
        const SymbolStroke& p = shape.strokes[static_cast<std::size_t>(i)];
        switch (p.kind) {
        case SymbolStroke::Kind::Box:
            // Stroke corners are offsets from the symbol's centre, in percent of the plot area.
            PlotBox(x + p.x1, y + p.y1, x + p.x2, y + p.y2, color, p.fillStyle);
            break;
        case SymbolStroke::Kind::Circle:
            // Here x1 is the radius; the centre takes no offset.
            PlotCircle(x, y, p.x1, color, p.fillStyle, p.arc, p.start, p.end);
            break;
        case SymbolStroke::Kind::Line:
            PlotLine(x + p.x1, y + p.y1, x + p.x2, y + p.y2, color);
            break;
        }
    }
}

} // namespace curvista
