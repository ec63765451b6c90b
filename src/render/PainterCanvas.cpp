#include "render/PainterCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <numbers>

namespace curvista {

namespace {

// Far enough outside any page that a point there is not drawn, near enough that the painter's
// integer and fixed-point paths never overflow.
constexpr double kFar = 1e6;

// Points a run of connected segments holds before it is stroked; short, because one long
// self-overlapping stroke costs more than linear time on raster devices.
constexpr int kRunPoints = 128;

double Clamp(double v) {
    return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0;
}

// The nearest whole device unit, halves away from zero, for values held within kFar: a
// truncating conversion is one instruction, where the rounding functions are library calls on
// the baseline instruction set.
double Whole(double v) {
    return static_cast<double>(static_cast<long>(v + (v < 0 ? -0.5 : 0.5)));
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter, double penWidth)
    : painter_(painter), penWidth_(penWidth), deviceWidth_(painter.device()->width()),
      deviceHeight_(painter.device()->height()), font_(QStringLiteral("Arial")) {
    font_.setPointSizeF(10);
    painter_.setBrush(Qt::NoBrush);
}

PainterCanvas::~PainterCanvas() {
    Finish();
}

void PainterCanvas::Finish() {
    if (run_.size() >= 2) {
        painter_.setPen(MakePen(QColor::fromRgb(runColor_), runStyle_));
        painter_.drawPolyline(run_);
    }
    run_.clear();
}

void PainterCanvas::SetScale(double left, double top, double right, double bottom) {
    if (left == right || top == bottom) return; // a degenerate scale would divide by zero
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

QPointF PainterCanvas::Map(double x, double y) const {
    return {Whole(Clamp((x - left_) / (right_ - left_) * deviceWidth_)),
            Whole(Clamp((y - top_) / (bottom_ - top_) * deviceHeight_))};
}

void PainterCanvas::SetCurrent(double x, double y) {
    currentX_ = x;
    currentY_ = y;
}

void PainterCanvas::SetFontName(const QString& name) {
    font_.setFamily(name.trimmed());
    // Unknown names fall back to a sans face rather than the platform's default serif.
    font_.setStyleHint(QFont::SansSerif);
}

void PainterCanvas::SetFontSize(float points) {
    if (points > 0 && std::isfinite(points)) font_.setPointSizeF(std::min(points, 1000.0f));
}

void PainterCanvas::SetDrawStyle(int code) {
    switch (code) {
    case 1:
        penStyle_ = Qt::DashLine;
        break;
    case 2:
        penStyle_ = Qt::DotLine;
        break;
    case 3:
        penStyle_ = Qt::DashDotLine;
        break;
    case 4:
        penStyle_ = Qt::DashDotDotLine;
        break;
    case 5:
        penStyle_ = Qt::NoPen;
        break;
    default:
        penStyle_ = Qt::SolidLine;
    }
}

QPen PainterCanvas::MakePen(const QColor& color, Qt::PenStyle style) const {
    QPen pen(color);
    pen.setStyle(style);
    pen.setWidthF(penWidth_);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PainterCanvas::UsePen(std::optional<QColor> color) {
    Finish();
    painter_.setPen(MakePen(color.value_or(Qt::black), penStyle_));
}

void PainterCanvas::Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    const QPointF from = Map(x1, y1), to = Map(x2, y2);
    const QRgb rgb = color ? color->rgb() : qRgb(0, 0, 0);
    if (run_.size() >= 2 && run_.size() < kRunPoints && run_.last() == from && rgb == runColor_ &&
        penStyle_ == runStyle_) {
        run_.append(to);
        return;
    }
    Finish();
    runColor_ = rgb;
    runStyle_ = penStyle_;
    run_.append(from);
    run_.append(to);
}

void PainterCanvas::Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
                        bool outlineOnly) {
    UsePen(color);
    painter_.setBrush(!outlineOnly && fillSolid_ ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
    painter_.drawRect(QRectF(Map(x1, y1), Map(x2, y2)).normalized());
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::Circle(double x, double y, double r, std::optional<QColor> color,
                           std::optional<double> start, std::optional<double> end) {
    UsePen(color);
    const QPointF centre = Map(x, y);
    const double radius = Clamp(std::abs(r / (right_ - left_) * deviceWidth_));
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QBrush fill = fillSolid_ ? QBrush(fillColor_) : QBrush(Qt::NoBrush);
    if (!start || !end) {
        painter_.setBrush(fill);
        painter_.drawEllipse(box);
        painter_.setBrush(Qt::NoBrush);
        return;
    }
    const double sweep = *end - *start;
    const double from = sweep < 0 ? *start : *end;
    const int qtStart = static_cast<int>(std::lround(Degrees(from) * 16));
    const int qtSpan = static_cast<int>(std::lround(Degrees(sweep) * 16));
    // -0 asks for a radius too, as the pie edge at the right does.
    if (std::signbit(*start) && std::signbit(*end)) {
        painter_.setBrush(fill);
        painter_.drawPie(box, qtStart, qtSpan);
        painter_.setBrush(Qt::NoBrush);
        return;
    }
    painter_.drawArc(box, qtStart, qtSpan);
    for (const double angle : {*start, *end}) {
        if (std::signbit(angle)) // the device's y runs down
            painter_.drawLine(QLineF(
                centre, centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle))));
    }
}

void PainterCanvas::Print(const QString& text) {
    Finish();
    painter_.setFont(font_);
    painter_.setPen(QPen(Qt::black));
    const QFontMetricsF metrics(font_, painter_.device());
    const QPointF at = Map(currentX_, currentY_);
    painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    currentX_ = left_;
    currentY_ += TextHeight(text) * (bottom_ > top_ ? 1 : -1);
}

double PainterCanvas::TextWidth(const QString& text) const {
    const QFontMetricsF metrics(font_, painter_.device());
    return metrics.horizontalAdvance(text) / deviceWidth_ * std::abs(right_ - left_);
}

double PainterCanvas::TextHeight(const QString&) const {
    const QFontMetricsF metrics(font_, painter_.device());
    return metrics.height() / deviceHeight_ * std::abs(bottom_ - top_);
}

} // namespace curvista
