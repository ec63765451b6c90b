// Symbols on a raster page drawn by stamps against the same symbols drawn shape by shape:
// every code at a few sizes, pen widths and sub-pixel centres, with and without antialiasing.

#include "plot/Symbols.h"
#include "render/PainterCanvas.h"

#include "app/Gui.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace curvista {
namespace {

constexpr int kSide = 400;

// The stroke list of a symbol as the screen device hands it to its plot picture, whose scale
// is 0..100 both ways.
SymbolShape OnPicture(const SymbolStrokes& strokes, float x, float y, const QColor& color) {
    SymbolShape out;
    out.x = x;
    out.y = y;
    out.color = color;
    out.count = strokes.count;
    for (int i = 0; i < strokes.count; ++i) {
        const SymbolStroke& p = strokes.strokes[static_cast<std::size_t>(i)];
        SymbolPart& q = out.parts[static_cast<std::size_t>(i)];
        q.fillStyle = p.fillStyle;
        if (p.kind == SymbolStroke::Kind::Circle) {
            q.kind = SymbolPart::Kind::Circle;
            q.x1 = x;
            q.y1 = y;
            q.x2 = p.x1;
            if (p.arc) {
                q.start = p.start;
                q.end = p.end;
            }
        } else {
            q.kind =
                p.kind == SymbolStroke::Kind::Box ? SymbolPart::Kind::Box : SymbolPart::Kind::Line;
            q.x1 = x + p.x1;
            q.y1 = y + p.y1;
            q.x2 = x + p.x2;
            q.y2 = y + p.y2;
        }
    }
    return out;
}

// The canvas as it was before stamps: every symbol shape by shape.
class ShapeCanvas final : public PainterCanvas {
public:
    using PainterCanvas::PainterCanvas;
    void Symbol(const SymbolShape& shape) override { Canvas::Symbol(shape); }
};

struct Difference {
    int pixels = 0, largest = 0; // pixels that differ, the largest channel difference
};

template <typename CanvasType>
QImage Draw(int code, float size, double penWidth, bool antialias, QImage::Format format) {
    QImage image(kSide, kSide, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    // Antialiased on grey levels as the page image in black is drawn: lines on the pixels'
    // centres, in black and a grey.
    const bool page = antialias && format == QImage::Format_Grayscale8;
    {
        CanvasType canvas(painter, penWidth, page);
        canvas.SetScale(0, 100, 100, 0);
        const SymbolStrokes strokes = MakeSymbol(code, size, size * 0.8f, MakePieEdges());
        // Centres at many sub-pixel offsets, overlapping each other and a line of the same
        // colour drawn between them, in two colours, black and a grey.
        const QColor colours[] = {QColor(200, 0, 0), QColor(0, 0, 160), Qt::black,
                                  QColor(90, 90, 90)};
        for (int i = 0; i < 64; ++i) {
            const float x = 8 + static_cast<float>(i % 8) * 11.37f;
            const float y = 8 + static_cast<float>(i / 8) * 11.61f + 0.013f * i;
            const QColor color = colours[page ? 2 + i % 2 : i % 4];
            canvas.SetDrawStyle(0);
            canvas.Line(x - 5, y - 3, x, y, color);
            canvas.Symbol(OnPicture(strokes, x, y, color));
        }
    }
    painter.end();
    return image;
}

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    const QImage colourA = a.convertToFormat(QImage::Format_RGB32);
    const QImage colourB = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(colourA.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(colourB.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] == q[x]) continue;
            ++d.pixels;
            d.largest = std::max({d.largest, std::abs(qRed(p[x]) - qRed(q[x])),
                                  std::abs(qGreen(p[x]) - qGreen(q[x])),
                                  std::abs(qBlue(p[x]) - qBlue(q[x]))});
        }
    }
    return d;
}

TEST(SymbolStampTest, StampsDrawTheShapesPixels) {
    test::EnsureGui();
    struct Case {
        float size;
        double penWidth;
        bool antialias;
        QImage::Format format;
    };
    // The cosmetic pen unaliased, in grey and in colour; one- to eight-pixel pens
    // antialiased as the screen draws them, in colour, and as the page image draws them, in grey
    // with lines on the pixels' centres, where a stamp blends its overlapping shapes before the
    // page does, which rounds an edge pixel's channels differently by a level or two.
    constexpr auto kGrey = QImage::Format_Grayscale8, kColour = QImage::Format_RGB32;
    const Case cases[] = {
        {0.6f, 0, false, kGrey},   {1.3f, 0, false, kGrey},  {2.5f, 0, false, kGrey},
        {1.3f, 0, false, kColour}, {0.6f, 1, true, kColour}, {1.3f, 1, true, kColour},
        {2.5f, 2, true, kColour},  {0.6f, 1, true, kGrey},   {1.3f, 1, true, kGrey},
        {1.3f, 2, true, kGrey},    {2.5f, 8, true, kGrey}};
    for (const Case& c : cases) {
        for (int code = 1; code <= 14; ++code) {
            const QImage stamped =
                Draw<PainterCanvas>(code, c.size, c.penWidth, c.antialias, c.format);
            const QImage shapes =
                Draw<ShapeCanvas>(code, c.size, c.penWidth, c.antialias, c.format);
            const Difference d = Compare(stamped, shapes);
            SCOPED_TRACE(testing::Message()
                         << "code " << code << " size " << c.size << " pen " << c.penWidth
                         << " antialias " << c.antialias << " format " << c.format);
            if (!c.antialias) {
                EXPECT_EQ(d.pixels, 0);
            } else {
                EXPECT_LE(d.largest, 2);
            }
        }
    }
}

} // namespace
} // namespace curvista
