#include "render/PainterCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <limits>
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

// Points on whole device units are the same only when they are equal; QPointF's own comparison
// is a fuzzy one, and a call for every point.
bool Same(const QPointF& a, const QPointF& b) {
    return a.x() == b.x() && a.y() == b.y();
}

// Radians to the sixteenths of a degree QPainter takes.
int Sixteenths(double radians) {
    return static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi * 16));
}

} // namespace

DeviceCanvas::DeviceCanvas(double width, double height, double penWidth)
    : deviceWidth_(width), deviceHeight_(height), penWidth_(penWidth),
      font_(QStringLiteral("Arial")) {
    font_.setPointSizeF(10);
}

void DeviceCanvas::Finish() {
    // A run of one point is a stroke of no length, which the flat cap gives no ink on any
    // device.
    if (run_.size() >= 2) DrawRun(run_, MakePen(QColor::fromRgb(runColor_), runStyle_));
    run_.clear();
}

void DeviceCanvas::SetScale(double left, double top, double right, double bottom) {
    if (left == right || top == bottom) return; // a degenerate scale would divide by zero
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    xPerUnit_ = deviceWidth_ / (right - left);
    yPerUnit_ = deviceHeight_ / (bottom - top);
    lastEndX_ = lastEndY_ = std::numeric_limits<double>::quiet_NaN();
}

QPointF DeviceCanvas::Map(double x, double y) const {
    return {Place(x, left_, right_ - left_, xPerUnit_, deviceWidth_),
            Place(y, top_, bottom_ - top_, yPerUnit_, deviceHeight_)};
}

// The nearest whole unit of (v - origin) / span * size. The quotient takes longer than all the
// rest of a segment, so the product with the reciprocal decides wherever it is more than 1e-6
// from a half: the two differ by a few ulps, at most 1e-9 within kFar, and so round alike.
// Near a half, and far off, the quotient decides.
double DeviceCanvas::Place(double v, double origin, double span, double perUnit, double size) {
    const double quick = (v - origin) * perUnit;
    if (std::abs(quick) < kFar - 1) {
        const double whole = Whole(quick);
        if (std::abs(quick - whole) < 0.5 - 1e-6) return whole;
    }
    return Whole(Clamp((v - origin) / span * size));
}

void DeviceCanvas::SetCurrent(double x, double y) {
    currentX_ = x;
    currentY_ = y;
}

void DeviceCanvas::SetFontName(const QString& name) {
    font_.setFamily(name.trimmed());
    // Unknown names fall back to a sans face rather than the platform's default serif.
    font_.setStyleHint(QFont::SansSerif);
}

void DeviceCanvas::SetFontSize(float points) {
    if (points > 0 && std::isfinite(points)) font_.setPointSizeF(std::min(points, 1000.0f));
}

void DeviceCanvas::SetDrawStyle(int code) {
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

QPen DeviceCanvas::MakePen(const QColor& color, Qt::PenStyle style) const {
    QPen pen(color);
    pen.setStyle(style);
    pen.setWidthF(penWidth_);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void DeviceCanvas::Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    // Connected segments start where the last one ended, which is not placed again.
    const QPointF from = x1 == lastEndX_ && y1 == lastEndY_ ? lastEnd_ : Map(x1, y1);
    const QPointF to = Map(x2, y2);
    lastEndX_ = x2;
    lastEndY_ = y2;
    lastEnd_ = to;
    const QRgb rgb = color ? color->rgb() : qRgb(0, 0, 0);
    if (!run_.isEmpty() && Same(run_.last(), from) && rgb == runColor_ && penStyle_ == runStyle_) {
        // A point on the last one adds nothing to the stroke, nor to its dash pattern.
        if (Same(to, from)) return;
        if (run_.size() < kRunPoints) {
            run_.append(to);
            return;
        }
    }
    Finish();
    runColor_ = rgb;
    runStyle_ = penStyle_;
    run_.append(from);
    if (!Same(to, from)) run_.append(to);
}

void DeviceCanvas::Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
                       bool outlineOnly) {
    Finish();
    DrawBox(QRectF(Map(x1, y1), Map(x2, y2)).normalized(),
            MakePen(color.value_or(Qt::black), penStyle_),
            !outlineOnly && fillSolid_ ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
}

void DeviceCanvas::Circle(double x, double y, double r, std::optional<QColor> color,
                          std::optional<double> start, std::optional<double> end) {
    Finish();
    const QPen pen = MakePen(color.value_or(Qt::black), penStyle_);
    const QPointF centre = Map(x, y);
    const double radius = Clamp(std::abs(r / (right_ - left_) * deviceWidth_));
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QBrush fill = fillSolid_ ? QBrush(fillColor_) : QBrush(Qt::NoBrush);
    if (!start || !end) {
        DrawEllipse(box, pen, fill);
        return;
    }
    const double sweep = *end - *start;
    const int from = Sixteenths(sweep < 0 ? *start : *end), span = Sixteenths(sweep);
    // -0 asks for a radius too, as the pie edge at the right does.
    if (std::signbit(*start) && std::signbit(*end)) {
        DrawPie(box, from, span, pen, fill);
        return;
    }
    DrawArc(box, from, span, pen);
    for (const double angle : {*start, *end}) {
        if (std::signbit(angle)) // the device's y runs down
            DrawLine(QLineF(centre,
                            centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle))),
                     pen);
    }
}

void DeviceCanvas::Print(const QString& text) {
    Finish();
    const QFontMetricsF metrics(font_, &TextDevice());
    const QPointF at = Map(currentX_, currentY_);
    DrawText(QPointF(at.x(), at.y() + metrics.ascent()), text, font_);
    currentX_ = left_;
    currentY_ += TextHeight(text) * (bottom_ > top_ ? 1 : -1);
}

double DeviceCanvas::TextWidth(const QString& text) const {
    const QFontMetricsF metrics(font_, &TextDevice());
    return metrics.horizontalAdvance(text) / deviceWidth_ * std::abs(right_ - left_);
}

double DeviceCanvas::TextHeight(const QString&) const {
    const QFontMetricsF metrics(font_, &TextDevice());
    return metrics.height() / deviceHeight_ * std::abs(bottom_ - top_);
}

PainterCanvas::PainterCanvas(QPainter& painter, double penWidth)
    : DeviceCanvas(painter.device()->width(), painter.device()->height(), penWidth),
      painter_(painter) {
    painter_.setBrush(Qt::NoBrush);
}

PainterCanvas::~PainterCanvas() {
    Finish();
}

void PainterCanvas::DrawRun(const QPolygonF& points, const QPen& pen) {
    painter_.setPen(pen);
    painter_.drawPolyline(points);
}

void PainterCanvas::DrawLine(const QLineF& line, const QPen& pen) {
    painter_.setPen(pen);
    painter_.drawLine(line);
}

void PainterCanvas::DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) {
    painter_.setPen(pen);
    painter_.setBrush(fill);
    painter_.drawRect(box);
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) {
    painter_.setPen(pen);
    painter_.setBrush(fill);
    painter_.drawEllipse(box);
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::DrawArc(const QRectF& box, int start, int span, const QPen& pen) {
    painter_.setPen(pen);
    painter_.drawArc(box, start, span);
}

void PainterCanvas::DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                            const QBrush& fill) {
    painter_.setPen(pen);
    painter_.setBrush(fill);
    painter_.drawPie(box, start, span);
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::DrawText(const QPointF& baseline, const QString& text, const QFont& font) {
    painter_.setFont(font);
    painter_.setPen(QPen(Qt::black));
    painter_.drawText(baseline, text);
}

} // namespace curvista
