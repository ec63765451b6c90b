#pragma once

#include "render/Canvas.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

namespace curvista {

// A Canvas over a QPainter that is active on a paint device (printer, PDF, SVG, image,
// widget picture). The scale maps onto the device's whole area, and every point is placed on
// a whole device unit: printers and PDF pages are 1200 units an inch, SVG pages 1440, so the
// drawing is as exact as any printer and its page descriptions stay short.
class PainterCanvas : public Canvas {
public:
    // painter must be active; the canvas does not end it, but must be finished (or destroyed)
    // before it is. Lines are drawn penWidth device pixels wide; 0 is the device's thinnest.
    PainterCanvas(QPainter& painter, double penWidth);
    ~PainterCanvas() override;

    // Draws what is still held back: connected segments of one pen are stroked together in
    // short runs, which devices draw much faster than single segments.
    void Finish();

    void SetScale(double left, double top, double right, double bottom) override;
    void SetCurrent(double x, double y) override;
    double CurrentX() const override { return currentX_; }
    double CurrentY() const override { return currentY_; }
    void SetFontName(const QString& name) override;
    void SetFontSize(float points) override;
    void SetDrawStyle(int code) override;
    void SetFillStyle(int code) override { fillSolid_ = code == 0; }
    void SetFillColor(const QColor& color) override { fillColor_ = color; }
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) override;
    void Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
             bool outlineOnly) override;
    void Circle(double x, double y, double r, std::optional<QColor> color,
                std::optional<double> start, std::optional<double> end) override;
    void Print(const QString& text) override;
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;

private:
    QPointF Map(double x, double y) const;
    void UsePen(std::optional<QColor> color);
    QPen MakePen(const QColor& color, Qt::PenStyle style) const;

    QPainter& painter_;
    double penWidth_;
    double deviceWidth_, deviceHeight_;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    double currentX_ = 0, currentY_ = 0;
    QFont font_;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool fillSolid_ = false;
    QColor fillColor_ = Qt::black;
    QPolygonF run_;
    QRgb runColor_ = 0;
    Qt::PenStyle runStyle_ = Qt::SolidLine;
};

} // namespace curvista
