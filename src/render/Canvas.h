#pragma once

#include "render/PageGeometry.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace curvista {

// One shape of a symbol, in user units: a box between two corners, a circle (centre (x1, y1),
// radius x2, angles as Canvas::Circle takes them) or a line; fillStyle as SetFillStyle takes it.
struct SymbolPart {
    enum class Kind { Box, Circle, Line };
    Kind kind = Kind::Line;
    int fillStyle = 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<double> start, end;
};

// A plotting symbol centred at (x, y): up to three shapes drawn in order, in colour (also the
// fill colour, set before each shape) or the foreground without changing the fill colour.
struct SymbolShape {
    double x = 0, y = 0;
    std::optional<QColor> color;
    std::array<SymbolPart, 3> parts;
    int count = 0;
};

// A drawing surface with the semantics the figure drawing relies on: a user scale set from two
// corners, a current position, a font, a draw style, a fill style and colour; lines, boxes,
// circles, arcs and pies; text printed with its upper-left corner at the current position; and
// text measured in the current font. Screen pictures, the printer, PDF, SVG and PNG pages all
// draw through it; tests record it.
class Canvas {
public:
    virtual ~Canvas() = default;

    // The user scale: (left, top) is the upper-left corner of the surface, (right, bottom) its
    // lower-right corner, so y grows upwards when bottom < top.
    virtual void SetScale(double left, double top, double right, double bottom) = 0;

    virtual void SetCurrent(double x, double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentX(double x) { SetCurrent(x, CurrentY()); }

    virtual void SetFontName(const QString& name) = 0;
    virtual void SetFontSize(float points) = 0;

    // Pen style codes: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 no pen; any other
    // code draws solid.
    virtual void SetDrawStyle(int code) = 0;
    // 0 solid fill, 1 transparent; any other code is transparent.
    virtual void SetFillStyle(int code) = 0;
    virtual void SetFillColor(const QColor& color) = 0;
    // Optional: lines and outlines drawn from now on, until thin is false again, are another
    // run's beneath the figure, as wide as MutedLineWidth (render/MutedLine.h) makes the
    // surface's lines; by default as wide as every other line.
    virtual void SetThinLines(bool) {}

    // Shapes are drawn in colour, or in the surface's foreground colour (black) when none is
    // given.
    virtual void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) = 0;
    // The n - 1 lines between n points in turn.
    virtual void Polyline(const double* x, const double* y, int n, std::optional<QColor> color) {
        for (int k = 0; k + 1 < n; ++k)
            Line(x[k], y[k], x[k + 1], y[k + 1], color);
    }
    // The polyline through n points given in percent of rect, as Polyline draws their OnRect
    // points.
    virtual void PolylineInRect(const float* x, const float* y, int n, const DeviceRect& rect,
                                std::optional<QColor> color) {
        std::vector<double> px(static_cast<std::size_t>(std::max(n, 0))), py(px.size());
        for (std::size_t k = 0; k < px.size(); ++k) {
            const PagePoint p = OnRect(rect, x[k], y[k]);
            px[k] = p.x;
            py[k] = p.y;
        }
        Polyline(px.data(), py.data(), n, color);
    }
    // A box between two corners; filled as the fill style says unless outlineOnly.
    virtual void Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
                     bool outlineOnly) = 0;
    // A circle of radius r (horizontal user units; round on the surface), filled as the fill
    // style says. With angles (radians, anticlockwise on the surface from the direction to the
    // right, whichever way the scale's y runs), an arc: with sweep = end - start it runs from
    // start by sweep when sweep < 0, otherwise from end by sweep, the rule the plotter's wedge
    // follows, so the same pair gives the same half on every device. A negative angle also
    // draws the radius to that end; closed by both radii the arc is a pie, filled as the fill
    // style says.
    virtual void Circle(double x, double y, double r, std::optional<QColor> color,
                        std::optional<double> start = std::nullopt,
                        std::optional<double> end = std::nullopt) = 0;

    // A symbol: its shapes drawn one by one. Surfaces that draw many alike faster override it
    // with the same picture, leaving the same fill style and colour.
    virtual void Symbol(const SymbolShape& shape) {
        for (int i = 0; i < shape.count; ++i) {
            const SymbolPart& p = shape.parts[static_cast<std::size_t>(i)];
            if (p.kind != SymbolPart::Kind::Line) SetFillStyle(p.fillStyle);
            if (shape.color) SetFillColor(*shape.color);
            switch (p.kind) {
            case SymbolPart::Kind::Box:
                Box(p.x1, p.y1, p.x2, p.y2, shape.color, false);
                break;
            case SymbolPart::Kind::Circle:
                Circle(p.x1, p.y1, p.x2, shape.color, p.start, p.end);
                break;
            case SymbolPart::Kind::Line:
                Line(p.x1, p.y1, p.x2, p.y2, shape.color);
                break;
            }
        }
    }

    // Prints text with its upper-left corner at the current position, then moves the current
    // position to the left edge of the scale, one text line lower.
    virtual void Print(const QString& text) = 0;
    // Width and height of text in the current font, in user units (positive).
    virtual double TextWidth(const QString& text) const = 0;
    virtual double TextHeight(const QString& text) const = 0;
};

} // namespace curvista
