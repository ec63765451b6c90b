#pragma once

#include "render/FileCanvas.h"
#include "render/OutputFile.h"
#include "render/TextBuffer.h"

#include <QImage>

#include <string_view>

namespace curvista {

// A Canvas that writes an SVG document into a file as it draws: every shape becomes its
// element at once, through one buffer written in large blocks. One user unit is a device unit;
// coordinates are whole units, written as integers.
class SvgCanvas : public FileCanvas {
public:
    // A page of width x height units, resolution units an inch, its size and viewBox the paper;
    // lines penWidth units wide (0: one unit). Writes the document's head into file.
    SvgCanvas(OutputFile& file, int width, int height, int resolution, double penWidth);
    void End() override;

protected:
    const QPaintDevice& TextDevice() const override { return textDevice_; }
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

    int resolution_;
    double lineWidth_;
    QImage textDevice_; // one pixel at the page's resolution, for the font metrics
    TextBuffer out_;
};

} // namespace curvista
