#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace curvista {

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

    // Shapes are drawn in colour, or in the surface's foreground colour (black) when none is
    // given.
    virtual void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) = 0;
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

    // Prints text with its upper-left corner at the current position, then moves the current
    // position to the left edge of the scale, one text line lower.
    virtual void Print(const QString& text) = 0;
    // Width and height of text in the current font, in user units (positive).
    virtual double TextWidth(const QString& text) const = 0;
    virtual double TextHeight(const QString& text) const = 0;
};

} // namespace curvista
