#include "render/PainterCanvas.h"

#include "render/ExactRounding.h"
#include "render/MutedLine.h"
#include "render/ThinStroke.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace curvista {

namespace {

// Far enough outside any page that a point there is not drawn, near enough that the painter's
// integer and fixed-point paths never overflow.
constexpr double kFar = 1e6;

// Points a run of connected segments holds before it is stroked; short, because one long
// self-overlapping stroke costs more than linear time on raster devices.
constexpr int kRunPoints = 128;
// Points of thin runs, put straight into the image, held before they are drawn: as a run, and
// as runs gathered.
constexpr qsizetype kThinPoints = 1 << 16;

// The largest distance from its centre, in device units, of a symbol drawn by a stamp.
constexpr double kLargestStamp = 512;

double Clamp(double v) {
    return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0;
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
    EndRun();
    Settle();
}

void DeviceCanvas::EndRun() {
    // A run of one point is a stroke of no length, which the flat cap gives no ink on any
    // device.
    if (run_.size() >= 2) {
        // A pen is made when the run's colour or style changes, not for every run.
        if (runPen_.color().rgb() != runColor_ || runPenStyle_ != runStyle_ ||
            runPen_.widthF() != strokeWidth_) {
            runPen_ = MakePen(QColor::fromRgb(runColor_), runStyle_);
            runPenStyle_ = runStyle_;
        }
        DrawRun(run_, runPen_);
    }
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

// The nearest whole unit of (v - origin) / span * size, by the product with the reciprocal
// (render/ExactRounding.h): within kFar the two differ by a few ulps, at most 1e-9 of a unit.
// Far off, the quotient decides.
double DeviceCanvas::Place(double v, double origin, double span, double perUnit, double size) {
    const double quick = (v - origin) * perUnit;
    double whole = 0;
    if (std::abs(quick) < kFar - 1 && WholeOfProduct(quick, whole)) return whole;
    return Whole(Clamp((v - origin) / span * size));
}

double DeviceCanvas::DeviceRadius(double r) const {
    return Clamp(std::abs(r / (right_ - left_) * deviceWidth_));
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

void DeviceCanvas::SetThinLines(bool thin) {
    const double width = thin ? MutedLineWidth(penWidth_, TextDevice().logicalDpiX()) : penWidth_;
    if (width == strokeWidth_) return;
    EndRun();
    strokeWidth_ = width;
    StrokeWidthChanged();
    // What is known of the pixels under strokes of one width does not hold for another.
    ForgetColumn();
    lastSymbol_.reset();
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
    pen.setWidthF(strokeWidth_);
    pen.setCapStyle(Qt::FlatCap);
    // Thinner lines keep the dashes of the others, as long: the same style, only finer.
    if (strokeWidth_ != penWidth_ && style != Qt::SolidLine && style != Qt::NoPen) {
        QList<qreal> dashes = pen.dashPattern();
        for (qreal& length : dashes)
            length *= penWidth_ / strokeWidth_;
        pen.setDashPattern(dashes);
    }
    return pen;
}

void DeviceCanvas::Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    LineOfColor(x1, y1, x2, y2, color ? color->rgb() : qRgb(0, 0, 0));
}

void DeviceCanvas::Polyline(const double* x, const double* y, int n, std::optional<QColor> color) {
    if (n < 2) return;
    LineOfColor(x[0], y[0], x[1], y[1], color ? color->rgb() : qRgb(0, 0, 0));
    ContinueRun(n, x[n - 1], y[n - 1], [&](int k) { return Map(x[k], y[k]); });
}

template <class PlaceAt>
void DeviceCanvas::ContinueRun(int n, double lastX, double lastY, PlaceAt placeAt) {
    // The run now ends where the first segment ended, in this colour and style: each further
    // point only extends it.
    for (int k = 2; k < n; ++k) {
        const QPointF from = lastEnd_;
        lastEnd_ = placeAt(k);
        ExtendRun(from, lastEnd_);
    }
    lastEndX_ = lastX;
    lastEndY_ = lastY;
}

// A coordinate in percent of a rectangle straight to device units, in one product and sum where
// the page point and its placement take two divisions (render/ExactRounding.h): for a
// rectangle on the page, the two differ by less than 1e-8 of a unit.
struct DeviceCanvas::FromPercent {
    double scale, offset;

    FromPercent(double rectStart, double rectSize, double origin, double perUnit)
        : scale(rectSize / 100 * perUnit), offset((rectStart - origin) * perUnit) {}

    bool Place(float pct, double& unit) const {
        const double quick = pct * scale + offset;
        return std::abs(quick) < kFar - 1 && WholeOfProduct(quick, unit);
    }
};

void DeviceCanvas::PolylineInRect(const float* x, const float* y, int n, const DeviceRect& rect,
                                  std::optional<QColor> color) {
    if (n < 2) return;
    const PagePoint first = OnRect(rect, x[0], y[0]), second = OnRect(rect, x[1], y[1]);
    LineOfColor(first.x, first.y, second.x, second.y, color ? color->rgb() : qRgb(0, 0, 0));
    const FromPercent across(rect.Left, rect.Width, left_, xPerUnit_);
    const FromPercent down(rect.Top - rect.Height, rect.Height, top_, yPerUnit_);
    const PagePoint last = OnRect(rect, x[n - 1], y[n - 1]);
    ContinueRun(n, last.x, last.y, [&](int k) {
        double ux = 0, uy = 0;
        if (across.Place(x[k], ux) && down.Place(y[k], uy)) return QPointF(ux, uy);
        const PagePoint p = OnRect(rect, x[k], y[k]);
        return Map(p.x, p.y);
    });
}

void DeviceCanvas::LineOfColor(double x1, double y1, double x2, double y2, QRgb rgb) {
    if (lastSymbol_ && rgb != lastSymbol_->look.pen) lastSymbol_.reset();
    // Connected segments start where the last one ended, which is not placed again.
    const QPointF from = x1 == lastEndX_ && y1 == lastEndY_ ? lastEnd_ : Map(x1, y1);
    const QPointF to = Map(x2, y2);
    lastEndX_ = x2;
    lastEndY_ = y2;
    lastEnd_ = to;
    if (!run_.isEmpty() && Same(runEnd_, from) && rgb == runColor_ && penStyle_ == runStyle_) {
        ExtendRun(from, to);
        return;
    }
    const bool sameInk = rgb == runColor_ && penStyle_ == runStyle_;
    EndRun();
    runColor_ = rgb;
    runStyle_ = penStyle_;
    // The column's full rows stay known while nothing but its ink was drawn since (a symbol
    // of that ink between the segments of a line).
    if (!sameInk || from.x() != column_.x) NewColumn(from.x());
    BeginRun(from);
    ExtendRun(from, to);
}

void DeviceCanvas::ExtendRun(const QPointF& from, const QPointF& to) {
    // A point on the last one adds nothing to the stroke, nor to its dash pattern.
    if (Same(to, from)) return;
    // A dash pattern runs along the stroke's length: only solid runs leave strokes out.
    const bool reduced = column_.passesToFill > 0 && runStyle_ == Qt::SolidLine;
    QPointF start = from;
    if (reduced && to.x() == column_.x) {
        if (InFullRows(from, to, start)) {
            runEnd_ = to;
            return;
        }
    } else if (reduced) {
        NewColumn(to.x());
    }
    // Upright strokes are reduced by their column alone.
    if (runStyle_ != Qt::SolidLine || (reduced && start.x() == to.x()) ||
        !ReachOfInk(start, to, runColor_, reach_))
        reach_.assign(1, {0.0, 1.0});
    // Each part of the stroke that can still add ink, from and to exactly its points where it
    // starts and ends there.
    const QPointF along = to - start;
    for (const auto& [t0, t1] : reach_) {
        const QPointF a = t0 == 0 ? start : start + t0 * along;
        const QPointF b = t1 == 1 ? to : start + t1 * along;
        if (!Same(run_.last(), a) ||
            (run_.size() >= kRunPoints && run_.size() >= RunPoints(runColor_))) {
            EndRun();
            BeginRun(a);
        }
        run_.append(b);
        if (reduced && b.x() == a.x()) CountRows(a.y(), b.y());
    }
    runEnd_ = to;
}

bool DeviceCanvas::ReachOfInk(const QPointF&, const QPointF&, QRgb,
                              std::vector<std::pair<double, double>>&) {
    return false;
}

qsizetype DeviceCanvas::RunPoints(QRgb) const {
    return kRunPoints;
}

void DeviceCanvas::BeginRun(const QPointF& at) {
    run_.append(at);
    runEnd_ = at;
}

void DeviceCanvas::ReduceColumns(double shift, int passesToFill) {
    column_.shift = shift;
    column_.passesToFill = passesToFill;
    column_.passes.assign(static_cast<std::size_t>(std::max(0.0, std::ceil(deviceHeight_))), 0);
}

void DeviceCanvas::NewColumn(double x) {
    Column& c = column_;
    c.x = x;
    if (c.touchedLow <= c.touchedHigh)
        std::fill(c.passes.begin() + c.touchedLow, c.passes.begin() + c.touchedHigh + 1, 0);
    c.touchedLow = c.fullLow = 0;
    c.touchedHigh = c.fullHigh = -1;
}

void DeviceCanvas::ForgetColumn() {
    NewColumn(std::numeric_limits<double>::quiet_NaN());
}

// Rows off the device show nothing: they are as full as any.
bool DeviceCanvas::FullRow(long row) const {
    return row < 0 || row >= static_cast<long>(column_.passes.size()) ||
           column_.passes[static_cast<std::size_t>(row)] >= column_.passesToFill;
}

bool DeviceCanvas::InFullRows(const QPointF& from, const QPointF& to, QPointF& start) const {
    const Column& c = column_;
    if (c.fullLow > c.fullHigh) return false;
    // The rows the stroke touches: flat caps end it at its points, moved by the shift.
    const double low = std::min(from.y(), to.y()) + c.shift;
    const double high = std::max(from.y(), to.y()) + c.shift;
    if (std::floor(low) >= c.fullLow && std::ceil(high) - 1 <= c.fullHigh) return true;
    // From inside the full rows, the stroke adds ink only past their edge: it starts there.
    if (from.y() >= c.fullLow && from.y() <= c.fullHigh)
        start.setY(to.y() > from.y() ? static_cast<double>(c.fullHigh)
                                     : static_cast<double>(c.fullLow));
    return false;
}

void DeviceCanvas::CountRows(double from, double to) {
    Column& c = column_;
    const long rows = static_cast<long>(c.passes.size());
    // The rows the stroke covers from top to bottom.
    const long first = std::max(0L, static_cast<long>(std::ceil(std::min(from, to) + c.shift)));
    const long last =
        std::min(rows - 1, static_cast<long>(std::floor(std::max(from, to) + c.shift)) - 1);
    if (first > last) return;
    for (long r = first; r <= last; ++r) {
        unsigned char& n = c.passes[static_cast<std::size_t>(r)];
        if (n < c.passesToFill) ++n;
    }
    c.touchedLow = c.touchedLow <= c.touchedHigh ? std::min(c.touchedLow, first) : first;
    c.touchedHigh = std::max(c.touchedHigh, last);
    // The full rows grow at their edges; the first full ones are found where they are.
    if (c.fullLow > c.fullHigh) {
        long r = first;
        while (r <= last && !FullRow(r))
            ++r;
        if (r > last) return;
        c.fullLow = c.fullHigh = r;
    }
    const long beyond = static_cast<long>(2 * kFar);
    while (c.fullLow > -beyond && FullRow(c.fullLow - 1))
        c.fullLow = c.fullLow - 1 < 0 ? -beyond : c.fullLow - 1;
    while (c.fullHigh < beyond && FullRow(c.fullHigh + 1))
        c.fullHigh = c.fullHigh + 1 >= rows ? beyond : c.fullHigh + 1;
}

void DeviceCanvas::Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
                       bool outlineOnly) {
    EndRun();
    lastSymbol_.reset();
    DrawBox(QRectF(Map(x1, y1), Map(x2, y2)).normalized(),
            MakePen(color.value_or(Qt::black), penStyle_),
            !outlineOnly && fillSolid_ ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
}

void DeviceCanvas::Circle(double x, double y, double r, std::optional<QColor> color,
                          std::optional<double> start, std::optional<double> end) {
    EndRun();
    lastSymbol_.reset();
    const QPen pen = MakePen(color.value_or(Qt::black), penStyle_);
    const QPointF centre = Map(x, y);
    const double radius = DeviceRadius(r);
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
    EndRun();
    lastSymbol_.reset();
    const QPointF at = Map(currentX_, currentY_);
    DrawText(QPointF(at.x(), at.y() + Measured(Metric::Ascent)), text, font_);
    currentX_ = left_;
    currentY_ += TextHeight(text) * (bottom_ > top_ ? 1 : -1);
}

const DeviceCanvas::Measure& DeviceCanvas::CurrentFont() const {
    for (const Measure& m : measured_)
        if (m.font == font_) return m;
    constexpr std::size_t kFontsKept = 8;
    if (measured_.size() == kFontsKept) measured_.erase(measured_.begin());
    return measured_.emplace_back(
        Measure{font_, QFontMetricsF(font_, &TextDevice()),
                font_.key() + QChar(0) + QString::number(TextDevice().logicalDpiY()) + QChar(0)});
}

double DeviceCanvas::Measured(Metric metric, const QString& text) const {
    // Figures draw the same fonts, numbers and titles again and again. Only numbers are kept
    // beyond the canvas: no font object outlives the drawing platform.
    thread_local std::unordered_map<QString, double> known;
    const Measure& m = CurrentFont();
    QString key = m.key + QChar(u'0' + static_cast<int>(metric)) + text;
    auto found = known.find(key);
    if (found == known.end()) {
        constexpr std::size_t kKept = 1 << 16;
        if (known.size() == kKept) known.clear();
        const double value = metric == Metric::Ascent   ? m.metrics.ascent()
                             : metric == Metric::Height ? m.metrics.height()
                                                        : m.metrics.horizontalAdvance(text);
        found = known.emplace(std::move(key), value).first;
    }
    return found->second;
}

double DeviceCanvas::TextWidth(const QString& text) const {
    return Measured(Metric::Width, text) / deviceWidth_ * std::abs(right_ - left_);
}

double DeviceCanvas::TextHeight(const QString&) const {
    return Measured(Metric::Height) / deviceHeight_ * std::abs(bottom_ - top_);
}

DeviceCanvas::SymbolLook DeviceCanvas::LookOf(const SymbolShape& shape, const QPointF& centre,
                                              double& extent) const {
    SymbolLook key;
    key.pen = shape.color ? shape.color->rgb() : qRgb(0, 0, 0);
    key.penStyle = static_cast<int>(PenStyle());
    key.penWidth = strokeWidth_;
    extent = 0;
    for (int i = 0; i < shape.count; ++i) {
        const SymbolPart& p = shape.parts[static_cast<std::size_t>(i)];
        // The fill colour shows only in a filled shape.
        if (p.kind != SymbolPart::Kind::Line && p.fillStyle == 0)
            key.fill = shape.color ? shape.color->rgb() : FillColor().rgb();
        double* g = &key.geometry[static_cast<std::size_t>(8 * i)];
        const QPointF a = Map(p.x1, p.y1) - centre;
        g[0] = static_cast<double>(p.kind) + 1;
        g[1] = p.fillStyle == 0 ? 1 : 0;
        g[2] = a.x();
        g[3] = a.y();
        if (p.kind == SymbolPart::Kind::Circle) {
            g[4] = DeviceRadius(p.x2);
            g[5] = p.start.value_or(std::numeric_limits<double>::infinity());
            g[6] = p.end.value_or(std::numeric_limits<double>::infinity());
            extent = std::max({extent, std::abs(g[2]) + g[4], std::abs(g[3]) + g[4]});
        } else {
            const QPointF b = Map(p.x2, p.y2) - centre;
            g[4] = b.x();
            g[5] = b.y();
            extent =
                std::max({extent, std::abs(g[2]), std::abs(g[3]), std::abs(g[4]), std::abs(g[5])});
        }
    }
    return key;
}

void DeviceCanvas::LeaveStateOfSymbol(const SymbolShape& shape) {
    for (int i = 0; i < shape.count; ++i) {
        const SymbolPart& p = shape.parts[static_cast<std::size_t>(i)];
        if (p.kind != SymbolPart::Kind::Line) SetFillStyle(p.fillStyle);
    }
    if (shape.color) SetFillColor(*shape.color);
}

bool DeviceCanvas::OnLastSymbol(const SymbolLook& look, const QPointF& centre) const {
    return lastSymbol_ && Same(lastSymbol_->centre, centre) && lastSymbol_->look == look;
}

void DeviceCanvas::SymbolDrawn(const SymbolShape& shape, const SymbolLook& look,
                               const QPointF& centre) {
    // Its shapes are drawn and filled in its colour or, without one, drawn in black and filled
    // in the fill colour. The look holds the colours without their alpha.
    const bool oneColour = shape.color ? shape.color->alpha() == 255
                                       : look.fill == 0 || FillColor().rgba() == look.pen;
    if (oneColour)
        lastSymbol_ = LastSymbol{look, centre};
    else
        lastSymbol_.reset();
}

PainterCanvas::PainterCanvas(QPainter& painter, double penWidth, bool linesOnPixels)
    : DeviceCanvas(painter.device()->width(), painter.device()->height(), penWidth),
      painter_(&painter), linesOnPixels_(linesOnPixels) {
    painter_->setBrush(Qt::NoBrush);
    if (!AntialiasedRaster()) return;
    // Strokes over pixels already all of their ink are left out where the painter draws
    // straight onto an image. Ink reaches half the pen's width from a stroke's centre line,
    // and what antialiasing touches beside it.
    const double reach = std::max(PenWidth(), 1.0) / 2 + 2;
    if (StraightOnImage() && reach <= 8) {
        page_ = static_cast<QImage*>(painter.device());
        tiles_.emplace(*page_, reach);
    }
    StrokeWidthChanged();
}

bool PainterCanvas::AntialiasedRaster() const {
    return painter_->paintEngine()->type() == QPaintEngine::Raster &&
           painter_->testRenderHint(QPainter::Antialiasing);
}

// The painter draws antialiased straight onto an image: pixels it changes are the strokes'
// own blend over what the image held. Asked at every segment, it is asked of the painter once
// until the drawing is finished or the painter is another (a stamp's).
bool PainterCanvas::StraightOnImage() const {
    if (straightFor_ != painter_) {
        straight_ = AntialiasedRaster() && painter_->device()->devType() == QInternal::Image &&
                    painter_->deviceTransform().type() == QTransform::TxNone &&
                    painter_->opacity() == 1 &&
                    painter_->compositionMode() == QPainter::CompositionMode_SourceOver &&
                    !painter_->hasClipping();
        straightFor_ = painter_;
    }
    return straight_;
}

void PainterCanvas::StrokeWidthChanged() {
    if (!AntialiasedRaster()) return;
    QPen line;
    line.setWidthF(StrokeWidth());
    lineShift_ = Shift(line);
    // A vertical stroke whose sides lie on pixel edges fills its rows at once. One a pixel wide
    // between two columns covers half of each, and strokes that thin are blended one by one:
    // after nine, less than half a level of white is left. Wider ones whose sides cut pixels
    // overlap within a run, where the painter blends once, which the rows' count cannot tell.
    const double width = std::max(StrokeWidth(), 1.0);
    const double shift = lineShift_.y();
    const double side = shift - width / 2;
    if (side == std::floor(side)) {
        ReduceColumns(shift, 1);
    } else if (width == 1) {
        ReduceColumns(shift, 9);
    } else {
        ReduceColumns(shift, 0);
    }
}

PainterCanvas::~PainterCanvas() {
    // What a band's thread failed at (memory) cannot be thrown from here: the picture stays
    // as far as it was drawn.
    try {
        Finish();
    } catch (...) {
    }
}

double PainterCanvas::StrokedLength() {
    Settle();
    return uprightLength_ + (tiles_ ? tiles_->ReachedLength() : 0) +
           (bands_ ? bands_->StrokedLength() : 0);
}

void PainterCanvas::Settle() {
    DrawThin();
    if (bands_) bands_->Wait();
    straightFor_ = nullptr;
}

void PainterCanvas::Symbol(const SymbolShape& shape) {
    if (painter_->paintEngine()->type() != QPaintEngine::Raster ||
        painter_->deviceTransform().type() != QTransform::TxNone) {
        Canvas::Symbol(shape);
        return;
    }
    Finish();
    const QPointF centre = Map(shape.x, shape.y);
    Stamp* stamp = StampFor(shape, centre);
    if (!stamp) {
        Drawn();
        Canvas::Symbol(shape);
        return;
    }
    const QPoint at = centre.toPoint() + stamp->offset;
    // A stamp all of the lines' ink changes no pixel of tiles full of it, and is left out over
    // them; a stamp of other ink makes them unknown.
    const SymbolLook& look = stamp->key;
    const bool ofInk =
        tiles_ && tiles_->Tells(look.pen) && (look.fill == 0 || look.fill == look.pen);
    if (ofInk && tiles_->Full(QRect(at, stamp->image.size()), look.pen)) {
        LeaveStateOfSymbol(shape);
        return;
    }
    if (!ofInk || !tiles_->OfInk(look.pen))
        Drawn();
    else if (bands_)
        bands_->SetInk(look.pen);
    if (!stamp->image.isNull() && !CopyStamp(*stamp, at)) painter_->drawImage(at, stamp->image);
    LeaveStateOfSymbol(shape);
}

PainterCanvas::Stamp* PainterCanvas::StampFor(const SymbolShape& shape, const QPointF& centre) {
    double extent = 0;
    const SymbolLook key = LookOf(shape, centre, extent);
    // Symbols bigger than a stamp is worth are drawn shape by shape.
    if (!(extent <= kLargestStamp)) return nullptr;
    for (Stamp& stamp : stamps_)
        if (stamp.key == key) return &stamp;
    // A figure has a few looks of symbols; a page of many figures may have more, and their
    // stamps are cheap to make again.
    if (stamps_.size() >= 64) stamps_.clear();
    const int half = static_cast<int>(std::ceil(extent + PenWidth())) + 2;
    QImage image(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The shapes drawn as they would be on the device, shifted by whole units so that
        // the centre falls on the image's centre pixel.
        QPainter onStamp(&image);
        onStamp.setRenderHints(painter_->renderHints());
        onStamp.translate(half - centre.x(), half - centre.y());
        QPainter* device = painter_;
        painter_ = &onStamp;
        Canvas::Symbol(shape);
        Finish();
        painter_ = device;
    }
    // Only the pixels with ink: the copy costs by the stamp's area.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    Stamp stamp;
    stamp.key = key;
    if (bottom >= 0) {
        stamp.image = image.copy(left, top, right - left + 1, bottom - top + 1);
        stamp.offset = QPoint(left - half, top - half);
        stamp.opaque = true;
        for (int y = 0; y < stamp.image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(y));
            for (int x = 0; x < stamp.image.width(); ++x) {
                const int alpha = qAlpha(row[x]);
                if (alpha == 0) continue;
                stamp.opaque = stamp.opaque && alpha == 255;
                stamp.neutral = stamp.neutral && qRed(row[x]) == qGreen(row[x]) &&
                                qGreen(row[x]) == qBlue(row[x]);
                stamp.clear.push_back(static_cast<uchar>(255 - alpha));
                if (x > 0 && qAlpha(row[x - 1]) != 0)
                    ++stamp.spans.back().length;
                else
                    stamp.spans.push_back({y, x, 1, stamp.clear.size() - 1});
            }
        }
    }
    stamps_.push_back(std::move(stamp));
    return &stamps_.back();
}

bool PainterCanvas::CopyStamp(Stamp& stamp, const QPoint& at) {
    if (painter_->device()->devType() != QInternal::Image || painter_->opacity() != 1 ||
        painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    auto& image = static_cast<QImage&>(*painter_->device());
    QRect clip = image.rect();
    if (painter_->hasClipping()) {
        const QRegion region = painter_->clipRegion();
        if (region.rectCount() != 1) return false;
        clip &= region.boundingRect();
    }
    // Opaque pixels drawn over anything are themselves, converted to the device's format as
    // the painter converts what it draws, on formats of whole bytes a pixel. Grey ink of
    // partial cover is blended here onto grey levels, for which the painter has no fast path
    // (10^6 symbols took twice as long through it); the painter takes the grey of colour after
    // blending, by weights of its own, so coloured ink is left to it, as is every blend onto
    // colour, where its own is the faster.
    const QImage::Format format = image.format();
    const bool blends = format == QImage::Format_Grayscale8 && stamp.neutral;
    const int depth = image.depth();
    if (depth < 8 || depth % 8 != 0 || !image.isDetached() || (!stamp.opaque && !blends))
        return false;
    const int bytes = depth / 8;
    if (stamp.format != format) {
        // A grey's premultiplied level is any of its premultiplied channels.
        const QImage onDevice = stamp.opaque ? stamp.image.convertToFormat(format) : QImage();
        stamp.ink.clear();
        for (const Stamp::Span& span : stamp.spans) {
            if (stamp.opaque) {
                const uchar* row = onDevice.constScanLine(span.y) + span.x * bytes;
                stamp.ink.insert(stamp.ink.end(), row, row + span.length * bytes);
                continue;
            }
            const auto* row = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(span.y));
            for (int x = span.x; x < span.x + span.length; ++x)
                stamp.ink.push_back(static_cast<uchar>(qRed(row[x])));
        }
        stamp.format = format;
    }
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Stamp::Span& span : stamp.spans) {
        const int y = at.y() + span.y;
        if (y < clip.top() || y > clip.bottom()) continue;
        const int from = std::max(clip.left(), at.x() + span.x);
        const int to = std::min(clip.right() + 1, at.x() + span.x + span.length);
        if (from >= to) continue;
        const std::size_t first = span.first + static_cast<std::size_t>(from - at.x() - span.x);
        const uchar* source = stamp.ink.data() + first * bytes;
        uchar* target = bits + y * stride + from * bytes;
        if (stamp.opaque) {
            std::copy(source, source + (to - from) * bytes, target);
            continue;
        }
        // A grey level a byte.
        const uchar* clear = stamp.clear.data() + first;
        for (int x = from; x < to; ++x, ++source, ++target, ++clear)
            *target = static_cast<uchar>(*source + (*target * *clear + 127) / 255);
    }
    return true;
}

QPointF PainterCanvas::Shift(const QPen& pen) const {
    if (!linesOnPixels_ || pen.style() == Qt::NoPen) return {};
    const long pixels = std::lround(std::max(pen.widthF(), 1.0));
    return pixels % 2 == 1 ? QPointF(0.5, 0.5) : QPointF();
}

QImage* PainterCanvas::ThinOnImage(const QPen& pen) const {
    if (pen.style() != Qt::SolidLine || pen.widthF() > 1) return nullptr;
    return ThinOnImage(pen.color().rgb());
}

QImage* PainterCanvas::ThinOnImage(QRgb color) const {
    if (StrokeWidth() > 1 || !StraightOnImage() || !OnPage()) return nullptr;
    auto& image = static_cast<QImage&>(*painter_->device());
    if (!image.isDetached() || !ThinStroke::Takes(image, color)) return nullptr;
    return &image;
}

// A thin stroke's parts are found as its run is drawn (StrokeThin), on the threads for a long
// run, which may then be long.
bool PainterCanvas::ReachOfInk(const QPointF& from, const QPointF& to, QRgb color,
                               std::vector<std::pair<double, double>>& reach) {
    if (!tiles_ || !OnPage() || !tiles_->Tells(color) || ThinOnImage(color)) return false;
    tiles_->SetInk(color);
    tiles_->Reach(from + lineShift_, to + lineShift_, reach);
    return true;
}

qsizetype PainterCanvas::RunPoints(QRgb color) const {
    return tiles_ && ThinOnImage(color) ? kThinPoints : DeviceCanvas::RunPoints(color);
}

void PainterCanvas::Drawn() {
    Settle();
    ForgetColumn();
    if (tiles_) tiles_->Forget();
    if (bands_) bands_->Forget();
}

void PainterCanvas::DrawRun(const QPolygonF& points, const QPen& pen) {
    painter_->setPen(pen);
    const QPointF shift = Shift(pen);
    const QPolygonF placed = shift.isNull() ? points : points.translated(shift);
    StrokeRun(placed, pen);
    if (!tiles_) return;
    if (pen.style() != Qt::SolidLine || !tiles_->Tells(pen.color().rgb())) {
        tiles_->Forget();
        if (bands_) bands_->Forget();
        return;
    }
    tiles_->SetInk(pen.color().rgb()); // upright strokes of another ink are drawn unasked
    tiles_->LookAtDue();
}

void PainterCanvas::StrokeRun(const QPolygonF& placed, const QPen& pen) {
    if (QImage* image = ThinOnImage(pen)) {
        StrokeThin(*image, placed, pen.color().rgb());
        return;
    }
    Settle();
    if (bands_) bands_->SetInk(pen.color().rgb());
    painter_->drawPolyline(placed);
}

void PainterCanvas::StrokeThin(QImage& image, const QPolygonF& placed, QRgb ink) {
    if (!tiles_ || !tiles_->Tells(ink)) {
        // Each segment on its own, as the painter strokes a pixel wide run: a joint's pixels
        // take the ink of both segments.
        Settle();
        ThinStroke stroke(image, ink);
        for (qsizetype k = 1; k < placed.size(); ++k)
            stroke.Segment(placed[k - 1], placed[k]);
        return;
    }
    const bool walkUpright = !ColumnsReduced();
    if (thin_.ink != ink || thin_.walkUpright != walkUpright) DrawThin();
    thin_.ink = ink;
    thin_.walkUpright = walkUpright;
    thin_.Add(placed);
    if (thin_.points.size() >= kThinPoints) DrawThin();
}

void PainterCanvas::DrawThin() {
    if (thin_.points.isEmpty()) return;
    if (thin_.Segments() > BandedStrokes::kFromSegments) {
        if (!bands_) bands_.emplace(*page_, tiles_->InkReach());
        bands_->Draw(thin_);
    } else {
        // Of each segment the parts that can still add ink; an upright one of a reduced column
        // is reduced by its column alone.
        if (bands_) bands_->SetInk(thin_.ink);
        ThinStroke stroke(*page_, thin_.ink);
        tiles_->SetInk(thin_.ink);
        thin_.ForEach([&](const QPointF& a, const QPointF& b) {
            if (!thin_.walkUpright && a.x() == b.x()) {
                stroke.Segment(a, b);
                uprightLength_ += std::abs(b.y() - a.y());
                return;
            }
            StrokeWhatAddsInk(stroke, *tiles_, a, b, reach_);
        });
        tiles_->LookAtDue();
    }
    thin_.points.clear();
    thin_.starts.clear();
}

void PainterCanvas::DrawLine(const QLineF& line, const QPen& pen) {
    Drawn();
    painter_->setPen(pen);
    painter_->drawLine(line.translated(Shift(pen)));
}

// A shape's fill moves with its outline, which covers the fill's edge.
void PainterCanvas::DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) {
    Drawn();
    painter_->setPen(pen);
    painter_->setBrush(fill);
    painter_->drawRect(box.translated(Shift(pen)));
    painter_->setBrush(Qt::NoBrush);
}

void PainterCanvas::DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) {
    Drawn();
    painter_->setPen(pen);
    painter_->setBrush(fill);
    painter_->drawEllipse(box.translated(Shift(pen)));
    painter_->setBrush(Qt::NoBrush);
}

void PainterCanvas::DrawArc(const QRectF& box, int start, int span, const QPen& pen) {
    Drawn();
    painter_->setPen(pen);
    painter_->drawArc(box.translated(Shift(pen)), start, span);
}

void PainterCanvas::DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                            const QBrush& fill) {
    Drawn();
    painter_->setPen(pen);
    painter_->setBrush(fill);
    painter_->drawPie(box.translated(Shift(pen)), start, span);
    painter_->setBrush(Qt::NoBrush);
}

void PainterCanvas::DrawText(const QPointF& baseline, const QString& text, const QFont& font) {
    Drawn();
    painter_->setFont(font);
    painter_->setPen(QPen(Qt::black));
    painter_->drawText(baseline, text);
}

} // namespace curvista
