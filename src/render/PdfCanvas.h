#pragma once

#include "render/FileCanvas.h"
#include "render/OutputFile.h"
#include "render/PdfFonts.h"
#include "render/TextBuffer.h"

#include <QList>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainterPath;

namespace curvista {

// A Canvas that writes a one-page PDF document into a file as it draws: the page's drawing is
// compressed as it is made and goes to the file in large blocks. One user unit is a device
// unit, y running down, and points are whole units. Each look of symbol is drawn once, as a
// form that every symbol of that look places. Texts are text in the fonts the screen draws them
// in, embedded (see PdfFonts), at the places Qt gives their glyphs.
class PdfCanvas : public FileCanvas {
public:
    // A page of width x height units, resolution units an inch; lines penWidth units wide
    // (0: one unit). Writes the document's head into file.
    PdfCanvas(OutputFile& file, int width, int height, int resolution, double penWidth,
              DocumentInfo info = {});
    ~PdfCanvas() override;

    void End() override;

protected:
    void DrawSymbol(const SymbolShape& shape, const SymbolLook& look, const QPointF& centre,
                    double extent) override;
    void DrawRun(const QPolygonF& points, const QPen& pen) override;
    void DrawLine(const QLineF& line, const QPen& pen) override;
    void DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) override;
    void DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) override;
    void DrawArc(const QRectF& box, int start, int span, const QPen& pen) override;
    void DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                 const QBrush& fill) override;
    void DrawText(const QPointF& baseline, const QString& text, const QFont& font) override;

private:
    // What the content stream has set, so that each setting is written only when it changes.
    struct State {
        std::optional<QRgb> stroke, fill;
        std::optional<double> width;
        std::optional<QList<qreal>> dashes; // the dash array, in units
    };
    struct Form {
        SymbolLook look;
        std::string content;
        double reach = 0; // from the centre, in units
    };
    class Deflater;

    void StartObject(int number);
    // A resource dictionary of count objects from first on, step apart, named prefix1, ...
    void PutResources(const char* kind, const char* prefix, int first, std::size_t count,
                      int step = 1);
    void PutPoint(const QPointF& point);
    void PutColor(QRgb rgb, const char* op);
    // Sets the pen and says whether there is a line to stroke.
    bool UsePen(const QPen& pen);
    bool UseFill(const QBrush& fill);
    // The path operator for a shape with or without its outline and fill.
    void Paint(bool stroke, bool fill);
    void PutPath(const QPainterPath& path);

    int width_, height_;
    TextBuffer raw_; // the file as written
    std::unique_ptr<Deflater> deflater_;
    TextBuffer content_; // the page's drawing, compressed into raw_
    TextBuffer* out_;    // content_, or a form's buffer while its symbol is drawn
    State page_, formState_;
    State* state_ = &page_;
    QPointF origin_; // subtracted from every point: a form's centre while it is drawn
    std::vector<std::size_t> offsets_;
    PdfFonts fonts_;
    std::vector<Form> forms_;
    bool ended_ = false;
};

} // namespace curvista
