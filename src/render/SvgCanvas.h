#pragma once

#include "render/FileCanvas.h"
#include "render/Paper.h"
#include "render/TextBuffer.h"

#include <QRectF>

#include <memory>
#include <string_view>

namespace curvista {

// A Canvas that writes an SVG document as it draws: every shape becomes its element at once,
// through one buffer handed to its sink in large blocks. One user unit is a device unit;
// coordinates are whole units, written as integers.
class SvgCanvas : public FileCanvas {
public:
    // A page of width x height units, resolution units an inch; lines penWidth units wide (0:
    // one unit). The document shows the part `shown` of the page (in units, y down), the whole
    // page when it is empty: its size and viewBox. Its title and description are info's (none
    // when empty). Hands the document's head to sink.
    SvgCanvas(TextBuffer::Sink sink, int width, int height, int resolution, double penWidth,
              const QRectF& shown = {}, DocumentInfo info = {});
    void End() override;

protected:
    void DrawRun(const QPolygonF& points, const QPen& pen) override;
    void DrawLine(const QLineF& line, const QPen& pen) override;
    void DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) override;
    void DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) override;
    void DrawArc(const QRectF& box, int start, int span, const QPen& pen) override;
    void DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                 const QBrush& fill) override;
    void DrawText(const QPointF& baseline, const QString& text, const QFont& font) override;

private:
    void Put(std::string_view text) { out_.Put(text); }
    void PutNumber(double value) { out_.PutNumber(value); }
    void PutPoint(const QPointF& point, bool first);
    void PutColor(const char* attribute, const QColor& color);
    void PutPen(const QPen& pen);
    void PutFill(const QBrush& fill);
    void PutArc(const QRectF& box, int start, int span);
    void PutText(const QString& text);
    // The element with the text as its content; nothing for an empty text.
    void PutElement(std::string_view name, const QString& text);

    TextBuffer out_;
};

// The SVG page of the paper as the printer documents draw it: one unit a twip, lines a 150th
// of an inch wide. shown: the part of the sheet the document shows, in twips from its upper
// left corner; the whole sheet when empty.
std::unique_ptr<SvgCanvas> SvgPageOf(Paper paper, TextBuffer::Sink sink, const QRectF& shown = {},
                                     DocumentInfo info = {});

} // namespace curvista
