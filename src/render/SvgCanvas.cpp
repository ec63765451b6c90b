/*
 * Writes a drawing as SVG text while it is being made, keeping no picture of it. The constructor
 * puts out the header, the title and description if there are any, and opens one group with the
 * common line settings; each Draw method then adds at most one element, and End closes the group
 * and the document. Elements state only what differs from the group, so PutPen and PutFill depend
 * on the attributes written there. The text is complete at the sink only after End.
 */
#include "render/SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace curvista {

namespace {

// The point at an angle in sixteenths of a degree on the circle inscribed in box, anticlockwise
// on a device whose y runs down.
QPointF OnCircle(const QRectF& box, int sixteenths) {
    // 1440 sixteenths are 90 degrees, which gives the point straight above the centre, since the
    // sine is subtracted. The radius comes from the width alone, so the box has to be square.
    const double angle = sixteenths / 16.0 * std::numbers::pi / 180.0;
    const double r = box.width() / 2;
    return {box.center().x() + r * std::cos(angle), box.center().y() - r * std::sin(angle)};
}

} // namespace

// info is moved into the base class, so the body must read the texts back through Info() and not
// from the parameter.
SvgCanvas::SvgCanvas(TextBuffer::Sink sink, int width, int height, int resolution, double penWidth,
                     const QRectF& shown, DocumentInfo info)
    : FileCanvas(width, height, resolution, penWidth, std::move(info)), out_(std::move(sink)) {
    // An empty rectangle asks for the whole page; any other one becomes the view, and the
    // drawing's coordinates stay as they are.
    const QRectF view = shown.isEmpty() ? QRectF(0, 0, width, height) : shown;
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"");
    // The outer size is in millimetres while the viewBox stays in device units, which fixes the
    // scale: at a resolution of 1440, a width of 12240 units is 215.9 mm.
    PutNumber(view.width() * 25.4 / resolution);
    Put("mm\" height=\"");
    PutNumber(view.height() * 25.4 / resolution);
    Put("mm\" viewBox=\"");
    PutNumber(view.x());
    Put(" ");
    PutNumber(view.y());
    Put(" ");
    PutNumber(view.width());
    Put(" ");
    PutNumber(view.height());
    Put("\">\n");
    PutElement("title", Info().title);
    PutElement("desc", Info().description);
    // What most shapes share is said once: black lines with flat caps, no fill.
    Put("<g fill=\"none\" stroke=\"#000000\" stroke-width=\"");
    // PutPen leaves out a width equal to LineWidth() and a black stroke because they are inherited
    // from here. A change to this group has to be matched there.
    PutNumber(LineWidth());
    Put("\" stroke-linecap=\"butt\" stroke-linejoin=\"bevel\" fill-rule=\"evenodd\">\n");
}

std::unique_ptr<SvgCanvas> SvgPageOf(Paper paper, TextBuffer::Sink sink, const QRectF& shown,
                                     DocumentInfo info) {
    constexpr int kTwipsPerInch = 1440;
    // One unit is one twip, so the page size needs only rounding; the line width comes to 1440 /
    // 150 = 9.6 units.
    return std::make_unique<SvgCanvas>(std::move(sink), static_cast<int>(std::lround(paper.width)),
                                       static_cast<int>(std::lround(paper.height)), kTwipsPerInch,
                                       kTwipsPerInch / 150.0, shown, std::move(info));
}

void SvgCanvas::End() {
    // Finish runs before the closing tags, so that whatever it still draws falls inside the group.
    // The flush comes last, and PrinterDocument commits its file only after this returns.
    Finish();
    Put("</g>\n</svg>\n");
    out_.Flush();
}

// The points of runs are whole device units within the canvas's clamp; all but the first of a
// list follow a blank.
void SvgCanvas::PutPoint(const QPointF& point, bool first) {
    if (!first) out_.Put(' ');
    out_.PutInteger(static_cast<long>(point.x()));
    out_.Put(',');
    out_.PutInteger(static_cast<long>(point.y()));
}

void SvgCanvas::PutColor(const char* attribute, const QColor& color) {
    constexpr char kHex[] = "0123456789abcdef";
    const QRgb rgb = color.rgb();
    // Two hex digits a channel, high half first: 163 gives a (10) and 3. The array has no
    // terminating zero, so its length must be passed along with it.
    const char value[] = {'#',
                          kHex[qRed(rgb) >> 4],
                          kHex[qRed(rgb) & 15],
                          kHex[qGreen(rgb) >> 4],
                          kHex[qGreen(rgb) & 15],
                          kHex[qBlue(rgb) >> 4],
                          kHex[qBlue(rgb) & 15]};
    Put(" ");
    Put(attribute);
    Put("=\"");
    Put(std::string_view(value, sizeof value));
    Put("\"");
    // The six digits hold no alpha, so a colour that is not opaque gets a second attribute, such
    // as stroke-opacity; an opaque one relies on the default.
    if (color.alpha() == 255) return;
    Put(" ");
    Put(attribute);
    Put("-opacity=\"");
    PutNumber(color.alphaF());
    Put("\"");
}

// What the pen changes of the group's black solid line of the page's width; dashes as the
// painter draws them, in multiples of the pen's width.
void SvgCanvas::PutPen(const QPen& pen) {
    // This has to be said outright, or the shape would inherit the group's black stroke.
    if (pen.style() == Qt::NoPen) {
        Put(" stroke=\"none\"");
        return;
    }
    if (pen.color() != QColor(Qt::black)) PutColor("stroke", pen.color());
    // A pen of width 0 takes the page's line width, and the dashes below are scaled by the same
    // value.
    const double width = pen.widthF() > 0 ? pen.widthF() : LineWidth();
    if (width != LineWidth()) {
        Put(" stroke-width=\"");
        PutNumber(width);
        Put("\"");
    }
    if (pen.style() == Qt::SolidLine) return;
    Put(" stroke-dasharray=\"");
    const QList<qreal> pattern = pen.dashPattern();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (i > 0) Put(",");
        // SVG wants dash lengths in drawing units: a pattern of 4,2 at a width of 9.6 becomes
        // 38.4,19.2.
        PutNumber(pattern[i] * width);
    }
    Put("\"");
}

// Without a brush nothing is written, as the group already says no fill. Any other brush style
// comes out as its plain colour.
void SvgCanvas::PutFill(const QBrush& fill) {
    if (fill.style() != Qt::NoBrush) PutColor("fill", fill.color());
}

// Path commands from the point at start by span: one elliptical arc, or two halves for a whole
// turn, since an arc's ends must differ.
void SvgCanvas::PutArc(const QRectF& box, int start, int span) {
    constexpr int kTurn = 360 * 16;
    span = std::clamp(span, -kTurn, kTurn); // QPainter too draws no more than a turn
    // A whole turn of 5760 is split into two arcs of 2880, ending opposite the start and then back
    // on it.
    const int pieces = std::abs(span) == kTurn ? 2 : 1;
    // In each piece the large-arc flag is 1 only above half a turn: a span of 4320 (270 degrees)
    // sets it, while the halves of a whole turn, at exactly 2880, do not.
    for (int i = 1; i <= pieces; ++i) {
        Put(" A");
        PutNumber(box.width() / 2);
        Put(",");
        PutNumber(box.width() / 2);
        // Anticlockwise on the page is SVG's negative sweep, its y running down.
        Put(std::abs(span) / pieces > kTurn / 2 ? " 0 1," : " 0 0,");
        Put(span > 0 ? "0 " : "1 ");
        const QPointF to = OnCircle(box, start + span / pieces * i);
        PutNumber(to.x());
        Put(",");
        PutNumber(to.y());
    }
}

// Character data and attribute values: markup characters escaped, control characters blanks
// (as on the plotter; XML has no place for them), and what is not a character U+FFFD.
void SvgCanvas::PutText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // Qt strings are UTF-16, so a character beyond U+FFFF takes two units; they are joined and
        // the second is skipped. A surrogate without its partner falls to the next branch.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            c = 0xFFFD;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = ' ';
        // Each continue goes on with the loop over the text, past the UTF-8 encoding below. The
        // quote is escaped because DrawText also puts the font family, inside an attribute,
        // through here.
        switch (c) {
        case '<':
            Put("&lt;");
            continue;
        case '>':
            Put("&gt;");
            continue;
        case '&':
            Put("&amp;");
            continue;
        case '"':
            Put("&quot;");
            continue;
        }
        // Four bytes are enough, since a surrogate pair reaches no higher than U+10FFFF. U+00E9
        // takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
        char utf8[4];
        std::size_t n = 0;
        if (c < 0x80) {
            utf8[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            utf8[n++] = static_cast<char>(0xC0 | (c >> 6));
            utf8[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8[n++] = static_cast<char>(0xE0 | (c >> 12));
            utf8[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8[n++] = static_cast<char>(0xF0 | (c >> 18));
            utf8[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        Put(std::string_view(utf8, n));
    }
}

// The name is written as it stands; only the text is escaped.
void SvgCanvas::PutElement(std::string_view name, const QString& text) {
    if (text.isEmpty()) return;
    Put("<");
    Put(name);
    Put(">");
    PutText(text);
    Put("</");
    Put(name);
    Put(">\n");
}

// With no brush to draw, a run without a pen shows nothing and is left out. The polyline stays
// unfilled through the group's fill setting.
void SvgCanvas::DrawRun(const QPolygonF& points, const QPen& pen) {
    if (pen.style() == Qt::NoPen) return;
    Put("<polyline");
    PutPen(pen);
    Put(" points=\"");
    for (qsizetype i = 0; i < points.size(); ++i)
        PutPoint(points[i], i == 0);
    Put("\"/>\n");
}

// Ends keep their fractions here, while the points of DrawRun are cut to whole units.
void SvgCanvas::DrawLine(const QLineF& line, const QPen& pen) {
    if (pen.style() == Qt::NoPen) return;
    Put("<line x1=\"");
    PutNumber(line.x1());
    Put("\" y1=\"");
    PutNumber(line.y1());
    Put("\" x2=\"");
    PutNumber(line.x2());
    Put("\" y2=\"");
    PutNumber(line.y2());
    Put("\"");
    PutPen(pen);
    Put("/>\n");
}

void SvgCanvas::DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) {
    // Either a pen or a fill is enough to draw the box; with a fill alone, PutPen writes the
    // stroke off.
    if (pen.style() == Qt::NoPen && fill.style() == Qt::NoBrush) return;
    Put("<rect x=\"");
    PutNumber(box.x());
    Put("\" y=\"");
    PutNumber(box.y());
    Put("\" width=\"");
    PutNumber(box.width());
    Put("\" height=\"");
    PutNumber(box.height());
    Put("\"");
    PutPen(pen);
    PutFill(fill);
    Put("/>\n");
}

void SvgCanvas::DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) {
    if (pen.style() == Qt::NoPen && fill.style() == Qt::NoBrush) return;
    Put("<circle cx=\"");
    PutNumber(box.center().x());
    Put("\" cy=\"");
    PutNumber(box.center().y());
    Put("\" r=\"");
    // The radius is half the width, and the height counts only towards the centre, so a box that
    // is not square still gives a circle.
    PutNumber(box.width() / 2);
    Put("\"");
    PutPen(pen);
    PutFill(fill);
    Put("/>\n");
}

// The path is left open and carries no fill of its own, so only the curve is drawn.
void SvgCanvas::DrawArc(const QRectF& box, int start, int span, const QPen& pen) {
    if (pen.style() == Qt::NoPen) return;
    const QPointF from = OnCircle(box, start);
    Put("<path d=\"M");
    PutNumber(from.x());
    Put(",");
    PutNumber(from.y());
    PutArc(box, start, span);
    Put("\"");
    PutPen(pen);
    Put("/>\n");
}

void SvgCanvas::DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                        const QBrush& fill) {
    if (pen.style() == Qt::NoPen && fill.style() == Qt::NoBrush) return;
    const QPointF from = OnCircle(box, start);
    // The path goes from the centre to the arc's start, along the arc, and Z draws the second
    // radius back. For a box of width 40 centred on 100,100, start 0 and span 1440, it runs to
    // 120,100, then round to 100,80, and home.
    Put("<path d=\"M");
    PutNumber(box.center().x());
    Put(",");
    PutNumber(box.center().y());
    Put(" L");
    PutNumber(from.x());
    Put(",");
    PutNumber(from.y());
    PutArc(box, start, span);
    Put(" Z\"");
    PutPen(pen);
    PutFill(fill);
    Put("/>\n");
}

void SvgCanvas::DrawText(const QPointF& baseline, const QString& text, const QFont& font) {
    if (text.isEmpty()) return;
    Put("<text x=\"");
    PutNumber(baseline.x());
    Put("\" y=\"");
    PutNumber(baseline.y());
    Put("\" font-family=\"");
    PutText(font.family());
    Put("\" font-size=\"");
    // Points become device units: 12 points at a resolution of 1440 are 240. The font must have
    // its size in points, as pointSizeF gives -1 for one sized in pixels.
    PutNumber(font.pointSizeF() * Resolution() / 72);
    // Glyphs need the group's settings reversed, filled and not stroked, or they would show as
    // outlines. Preserving space keeps leading and repeated blanks, which SVG would otherwise
    // collapse.
    Put("\" fill=\"#000000\" stroke=\"none\" xml:space=\"preserve\">");
    PutText(text);
    Put("</text>\n");
}

} // namespace curvista
