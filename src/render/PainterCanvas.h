#pragma once

#include "render/Canvas.h"

#include <QFont>
#include <QPainter>

namespace curvista {

// A Canvas over a QPainter that is active on a paint device (printer, PDF, SVG, image,
// widget picture). The scale maps onto the device's whole area.
class PainterCanvas : public Canvas {
public:
    // painter must be active; the canvas does not end it. Lines are drawn penWidth device
    // pixels wide.
    PainterCanvas(QPainter& painter, double penWidth);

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

    QPainter& painter_;
    double penWidth_;
    double deviceWidth_, deviceHeight_;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    double currentX_ = 0, currentY_ = 0;
    QFont font_;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool fillSolid_ = false;
    QColor fillColor_ = Qt::black;
};

} // namespace curvista
