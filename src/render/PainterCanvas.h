#pragma once

#include "render/BandedStrokes.h"
#include "render/Canvas.h"
#include "render/InkTiles.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <QImage>

#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;

namespace curvista {

// What every Canvas on a device of whole units shares: the scale onto the device's area, every
// point placed on a whole device unit, the current position, font, pen and fill, text measured
// at the device's resolution, the arc rule, and connected segments of one pen gathered into
// short runs of distinct points. The device draws the shapes it is handed, already placed.
class DeviceCanvas : public Canvas {
public:
    // Draws what is still held back: connected segments of one pen are stroked together in
    // short runs, which devices draw much faster than single segments. Everything is drawn on
    // the device once it returns.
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
    void SetThinLines(bool thin) override;
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color) override;
    void Polyline(const double* x, const double* y, int n, std::optional<QColor> color) override;
    void PolylineInRect(const float* x, const float* y, int n, const DeviceRect& rect,
                        std::optional<QColor> color) override;
    void Box(double x1, double y1, double x2, double y2, std::optional<QColor> color,
             bool outlineOnly) override;
    void Circle(double x, double y, double r, std::optional<QColor> color,
                std::optional<double> start, std::optional<double> end) override;
    void Print(const QString& text) override;
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;

protected:
    // The device's area is width x height units; lines are penWidth units wide, 0 the device's
    // thinnest.
    DeviceCanvas(double width, double height, double penWidth);

    // The device whose resolution text is measured and drawn at.
    virtual const QPaintDevice& TextDevice() const = 0;
    // Strokes the run held back (DrawRun).
    void EndRun();
    // Returns once everything handed to the device is drawn on it.
    virtual void Settle() {}
    // A run of at least two distinct points.
    virtual void DrawRun(const QPolygonF& points, const QPen& pen) = 0;
    virtual void DrawLine(const QLineF& line, const QPen& pen) = 0;
    virtual void DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) = 0;
    virtual void DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) = 0;
    // Angles in sixteenths of a degree, anticlockwise on the device, as QPainter takes them.
    virtual void DrawArc(const QRectF& box, int start, int span, const QPen& pen) = 0;
    virtual void DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                         const QBrush& fill) = 0;
    // Text in black with its baseline starting at the point.
    virtual void DrawText(const QPointF& baseline, const QString& text, const QFont& font) = 0;

    // What a symbol looks like on the device, whatever its place: its shapes placed relative
    // to its centre, their fills, the pen (its colour, style and width) and the fill colour.
    struct SymbolLook {
        std::array<double, 3 * 8> geometry{};
        QRgb pen = 0, fill = 0;
        int penStyle = 0;
        double penWidth = 0;
        bool operator==(const SymbolLook&) const = default;
    };
    // The look of the symbol centred at centre, and how far its shapes reach from the centre
    // (not a number when a shape is not finite).
    SymbolLook LookOf(const SymbolShape& shape, const QPointF& centre, double& extent) const;
    // The fill style and colour that drawing the symbol's shapes leaves, for a symbol drawn
    // another way.
    void LeaveStateOfSymbol(const SymbolShape& shape);
    // Whether a symbol of that look centred there falls exactly on the last symbol drawn,
    // whose ink is all of one opaque colour, with nothing drawn since but lines of that colour:
    // drawn again it would paint every point of its ink the colour the point already has.
    bool OnLastSymbol(const SymbolLook& look, const QPointF& centre) const;
    // Remembers the symbol just drawn, of that look centred there, for OnLastSymbol.
    void SymbolDrawn(const SymbolShape& shape, const SymbolLook& look, const QPointF& centre);

    // Reduces runs column by column (see above) on a device where a stroke's shapes are moved
    // down by shift units and passesToFill strokes over a row fill its pixels with ink.
    void ReduceColumns(double shift, int passesToFill);
    // Something other than strokes of the run's ink was drawn: the column's rows are unknown.
    void ForgetColumn();
    // Whether solid runs are reduced column by column: their upright strokes are then reduced
    // by their column alone.
    bool ColumnsReduced() const { return column_.passesToFill > 0; }
    // Where along the solid stroke from -> to in color ink could still change the device's
    // pixels, as intervals of its length from 0 (from) to 1 (to) in order, each reaching far
    // enough past what it must paint that its ends change nothing more; false when the device
    // cannot tell (the whole stroke is drawn).
    virtual bool ReachOfInk(const QPointF& from, const QPointF& to, QRgb color,
                            std::vector<std::pair<double, double>>& reach);
    // Points a run of strokes in color holds before it is drawn.
    virtual qsizetype RunPoints(QRgb color) const;

    // A point of the scale on its whole device unit.
    QPointF Map(double x, double y) const;
    // The radius on the device of a circle of radius r.
    double DeviceRadius(double r) const;
    double PenWidth() const { return penWidth_; }
    // The width lines are drawn with now: PenWidth, or thinner (SetThinLines).
    double StrokeWidth() const { return strokeWidth_; }
    // The stroke width has changed; what was held back is drawn.
    virtual void StrokeWidthChanged() {}
    Qt::PenStyle PenStyle() const { return penStyle_; }
    const QColor& FillColor() const { return fillColor_; }

private:
    struct FromPercent;
    static double Place(double v, double origin, double span, double perUnit, double size);
    void LineOfColor(double x1, double y1, double x2, double y2, QRgb rgb);
    // The run, which ends at from in the current colour and style, on to to.
    void ExtendRun(const QPointF& from, const QPointF& to);
    // Starts the drawn run at a point, in the same colour and style.
    void BeginRun(const QPointF& at);
    // Whether the stroke from -> to of the run's current column adds no ink; else, where the
    // part of it that does starts.
    bool InFullRows(const QPointF& from, const QPointF& to, QPointF& start) const;
    // Counts the rows the column's stroke from -> to covers whole.
    void CountRows(double from, double to);
    // Extends the run through points 2 .. n - 1 of a polyline, placed by placeAt(k), after
    // its first segment; (lastX, lastY) is the last point as given.
    template <class PlaceAt> void ContinueRun(int n, double lastX, double lastY, PlaceAt placeAt);
    QPen MakePen(const QColor& color, Qt::PenStyle style) const;
    // The current font on the text device. Every question Qt's metrics answer locks its font
    // database, which all threads share: each answer (the font's ascent and height, a text's
    // width) is asked once a thread and kept by the font's key.
    struct Measure {
        QFont font;
        QFontMetricsF metrics;
        QString key; // the font and the text device's resolution
    };
    const Measure& CurrentFont() const;
    enum class Metric { Ascent, Height, Width };
    double Measured(Metric metric, const QString& text = {}) const;

    double deviceWidth_, deviceHeight_, penWidth_;
    double strokeWidth_ = penWidth_;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    double xPerUnit_ = deviceWidth_, yPerUnit_ = deviceHeight_; // device units a user unit
    double currentX_ = 0, currentY_ = 0;
    QFont font_;
    mutable std::vector<Measure> measured_;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool fillSolid_ = false;
    QColor fillColor_ = Qt::black;
    // The last segment's end as given and as placed.
    double lastEndX_ = std::numeric_limits<double>::quiet_NaN(), lastEndY_ = lastEndX_;
    QPointF lastEnd_;
    QPolygonF run_;
    QPointF runEnd_; // where the run ends, drawn or left out
    QRgb runColor_ = 0;
    Qt::PenStyle runStyle_ = Qt::SolidLine;
    std::vector<std::pair<double, double>> reach_; // of the stroke being added
    QPen runPen_ = MakePen(Qt::black, Qt::SolidLine);
    Qt::PenStyle runPenStyle_ = Qt::SolidLine; // the style runPen_ was made for
    // The last symbol drawn, while it is of one opaque colour and nothing else has been drawn
    // since but lines of its colour.
    struct LastSymbol {
        SymbolLook look;
        QPointF centre;
    };
    std::optional<LastSymbol> lastSymbol_;
    // The run's current column (see above): its device x, the strokes over each row, the rows
    // they touched, and rows that are all full (or off the device): the first full ones found,
    // grown at their edges.
    struct Column {
        double shift = 0;
        int passesToFill = 0; // 0: runs are not reduced
        double x = std::numeric_limits<double>::quiet_NaN();
        std::vector<unsigned char> passes;
        long touchedLow = 0, touchedHigh = -1;
        long fullLow = 0, fullHigh = -1;
    };
    // Starts the column at x, none of its rows covered.
    void NewColumn(double x);
    bool FullRow(long row) const;
    Column column_;
};

// A Canvas over a QPainter that is active on a paint device (printer, PDF, image, widget
// picture). The scale maps onto the device's whole area, and every point is placed on a whole
// device unit: printers and PDF pages are 1200 units an inch, so the drawing is as exact as
// any printer and its page descriptions stay short.
class PainterCanvas : public DeviceCanvas {
public:
    // painter must be active; the canvas does not end it, but must be finished (or destroyed)
    // before it is. Lines are drawn penWidth device pixels wide; 0 is the device's thinnest.
    // With linesOnPixels, the shapes of a line an odd number of pixels wide (rounded) are
    // moved by half a pixel, onto the centres of the pixels their points name: antialiased,
    // a level line covers its rows whole, as it does unaliased, instead of halves of one more.
    PainterCanvas(QPainter& painter, double penWidth, bool linesOnPixels = false);
    ~PainterCanvas() override;

    // On a raster device drawn antialiased, runs are reduced column by column (see
    // DeviceCanvas) with pens whose strokes fill a row's pixels after a count of them.
    // On a raster device without a transform, each symbol of one look on the device is drawn
    // once into a stamp that is then copied to every point, centred on the whole unit its
    // centre is placed on, as the shapes are.
    void Symbol(const SymbolShape& shape) override;
    // How long the strokes of thin runs put straight into the image were, in all: strokes left
    // out over full ink are not counted, upright ones of a reduced column are.
    double StrokedLength();

protected:
    const QPaintDevice& TextDevice() const override { return *painter_->device(); }
    // Fits how runs are reduced, and how far a line's shapes move, to the stroke's width.
    void StrokeWidthChanged() override;
    void Settle() override;
    bool ReachOfInk(const QPointF& from, const QPointF& to, QRgb color,
                    std::vector<std::pair<double, double>>& reach) override;
    qsizetype RunPoints(QRgb color) const override;
    void DrawRun(const QPolygonF& points, const QPen& pen) override;
    void DrawLine(const QLineF& line, const QPen& pen) override;
    void DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) override;
    void DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) override;
    void DrawArc(const QRectF& box, int start, int span, const QPen& pen) override;
    void DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                 const QBrush& fill) override;
    void DrawText(const QPointF& baseline, const QString& text, const QFont& font) override;

private:
    struct Stamp {
        SymbolLook key;
        QImage image;  // none when the symbol leaves no ink
        QPoint offset; // of the image's upper-left corner from the symbol's centre
        // The runs of pixels with ink of each row; copied as they are when every pixel is
        // opaque or clear (no antialiasing), else (grey ink on grey levels) blended over the
        // device's pixels.
        struct Span {
            int y, x, length;
            std::size_t first; // its first pixel in ink and clear
        };
        std::vector<Span> spans;
        bool opaque = false;
        bool neutral = true; // every pixel a grey, which blends on grey levels as in colour
        // The pixels of the spans in the device's format, premultiplied, made when first
        // copied; and how much of the device's pixel shows through each (255 - alpha).
        std::vector<uchar> ink, clear;
        QImage::Format format = QImage::Format_Invalid; // of ink
    };
    // The stamp of the symbol centred at centre on the device; none for one too large.
    Stamp* StampFor(const SymbolShape& shape, const QPointF& centre);
    // Puts a stamp's pixels into the device's image as the painter would draw them there;
    // false when the painter would not simply place or blend them.
    bool CopyStamp(Stamp& stamp, const QPoint& at);

    // Whether the painter draws antialiased on a raster device: runs can be reduced.
    bool AntialiasedRaster() const;
    bool StraightOnImage() const;
    // How far the shapes drawn with pen move (see linesOnPixels).
    QPointF Shift(const QPen& pen) const;
    // The page image into which runs drawn with pen, a pixel wide, are put directly (see
    // render/ThinStroke.h); none when the painter draws them. The same for solid runs in color
    // at the stroke width.
    QImage* ThinOnImage(const QPen& pen) const;
    QImage* ThinOnImage(QRgb color) const;

    // Something other than a run was drawn: no pixels are known to be all ink any more.
    void Drawn();
    // Whether the painter draws on the page image (not a stamp's).
    bool OnPage() const { return page_ && painter_->device() == page_; }
    // Strokes the run's points, already moved by the pen's shift.
    void StrokeRun(const QPolygonF& placed, const QPen& pen);
    // Puts a thin run straight into the image, leaving out what adds no ink. Runs of one ink
    // are gathered, and drawn together before anything else is: many segments on threads in
    // bands of the image's rows.
    void StrokeThin(QImage& image, const QPolygonF& placed, QRgb ink);
    void DrawThin();

    QPainter* painter_;
    bool linesOnPixels_;
    std::vector<Stamp> stamps_;
    // The pixels already all of the ink, on an image drawn directly (see DeviceCanvas).
    QImage* page_ = nullptr; // the image drawn straight into, which tiles_ see
    std::optional<InkTiles> tiles_;
    std::optional<BandedStrokes> bands_;            // made for the first long thin run
    ThinRuns thin_;                                 // gathered, not yet drawn
    std::vector<std::pair<double, double>> reach_;  // of a thin stroke
    QPointF lineShift_;                             // of a solid line's shapes
    double uprightLength_ = 0;                      // of thin upright strokes drawn whole
    mutable const QPainter* straightFor_ = nullptr; // the painter straight_ was asked of
    mutable bool straight_ = false;
};

} // namespace curvista
