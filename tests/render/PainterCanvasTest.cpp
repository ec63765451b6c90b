// Runs on a raster page, reduced column by column and by the tiles already full of ink (lines
// a pixel wide put straight into the image), against every segment of the same points drawn by
// the painter: noisy, smooth, spiked, chord and zigzag lines in grey and in colour, one to
// three pixels wide, with lines on the pixels' centres (the page image) and on their edges
// (the screen), and another run's thinner lines.

#include "render/PainterCanvas.h"

#include "Pictures.h"
#include "app/Gui.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace curvista {
namespace {

constexpr int kWidth = 400, kHeight = 300;

struct Line {
    std::vector<double> x, y; // whole pixels
};

// y uniform over most of the page, 200 points a column; a steep sine that moves a pixel or
// two a point, 67 points a column; and that sine with one point far off.
Line Noisy() {
    Line line;
    std::mt19937 random(7);
    for (int k = 0; k < 20000; ++k) {
        line.x.push_back(150 + k / 200);
        line.y.push_back(20 + static_cast<double>(random() % 261));
    }
    return line;
}

Line Smooth() {
    Line line;
    for (int k = 0; k < 20000; ++k) {
        line.x.push_back(50 + k / 67);
        line.y.push_back(std::round(150 + 120 * std::sin(k * 0.01)));
    }
    return line;
}

constexpr int kSpikeColumn = 200, kSpikeTop = 10;

Line Spiked() {
    Line line = Smooth();
    const auto at = std::find(line.x.begin(), line.x.end(), kSpikeColumn) - line.x.begin() + 30;
    line.y[static_cast<std::size_t>(at)] = kSpikeTop;
    return line;
}

// Chords of a circle whose radius grows over the points, at angles uniform over the turn: each
// segment crosses the filled disc.
Line Chords() {
    Line line;
    std::mt19937 random(11);
    for (int k = 0; k < 20000; ++k) {
        const double r = 140.0 * k / 20000, angle = (random() % 3600) * std::numbers::pi / 1800;
        line.x.push_back(std::round(200 + r * std::cos(angle)));
        line.y.push_back(std::round(150 + r * std::sin(angle)));
    }
    return line;
}

// Lines of 100 noisy points across the page, one after another: each segment steps 3 or 4
// columns and crosses much of the height.
Line Zigzag() {
    Line line;
    std::mt19937 random(13);
    for (int k = 0; k < 20000; ++k) {
        line.x.push_back(20 + (k % 100) * 3.6);
        line.y.push_back(std::round(20 + static_cast<double>(random() % 261)));
        line.x.back() = std::round(line.x.back());
    }
    return line;
}

double Length(const QPolygonF& points) {
    double length = 0;
    for (qsizetype k = 1; k < points.size(); ++k)
        length += QLineF(points[k - 1], points[k]).length();
    return length;
}

// Measures the strokes the canvas hands to the painter.
class MeasuringCanvas final : public PainterCanvas {
public:
    using PainterCanvas::PainterCanvas;
    double drawn = 0;

protected:
    void DrawRun(const QPolygonF& points, const QPen& pen) override {
        drawn += Length(points);
        PainterCanvas::DrawRun(points, pen);
    }
};

QImage Blank(QImage::Format format) {
    QImage image(kWidth, kHeight, format);
    image.fill(Qt::white);
    return image;
}

// otherRun: the line is another run's, drawn thinner on a canvas made for lines twice as wide.
QImage OnCanvas(const Line& line, QImage::Format format, double width, bool onCentres,
                bool otherRun, const QColor& color, double& drawn) {
    QImage image = Blank(format);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    MeasuringCanvas canvas(painter, otherRun ? 2 * width : width, onCentres);
    canvas.SetThinLines(otherRun);
    canvas.SetScale(0, 0, kWidth, kHeight); // pixels, y down
    canvas.Polyline(line.x.data(), line.y.data(), static_cast<int>(line.x.size()), color);
    canvas.Finish();
    // Thin runs are handed on whole and left out of as they are put into the image.
    const double stroked = canvas.StrokedLength();
    drawn = stroked > 0 ? stroked : canvas.drawn;
    painter.end();
    return image;
}

// Every segment, in polylines of 100 points, with the canvas's pen and half-pixel move.
void StrokeEverySegment(QPainter& painter, const Line& line, double width, bool onCentres,
                        const QColor& color, double& length) {
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const double shift = onCentres && std::lround(std::max(width, 1.0)) % 2 == 1 ? 0.5 : 0;
    QPolygonF run;
    for (std::size_t k = 0; k < line.x.size(); ++k) {
        const QPointF p(line.x[k] + shift, line.y[k] + shift);
        if (!run.isEmpty() && run.last() == p) continue;
        run.append(p);
        if (run.size() == 100) {
            length += Length(run);
            painter.drawPolyline(run);
            run = {p};
        }
    }
    length += Length(run);
    painter.drawPolyline(run);
}

QImage EverySegment(const Line& line, QImage::Format format, double width, bool onCentres,
                    const QColor& color, double& length) {
    QImage image = Blank(format);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    StrokeEverySegment(painter, line, width, onCentres, color, length);
    painter.end();
    return image;
}

TEST(PainterCanvasTest, ReducedRunsDrawThePixelsOfEverySegment) {
    test::EnsureGui();
    struct Case {
        QImage::Format format;
        double width;
        bool onCentres;
        QColor color;
        bool otherRun = false;
    };
    const Case cases[] = {
        {QImage::Format_Grayscale8, 1, true, Qt::black}, // the page image at 150 dpi
        {QImage::Format_Grayscale8, 1, true, QColor(90, 90, 90)},
        {QImage::Format_Grayscale8, 2, true, Qt::black},     // at 300 dpi
        {QImage::Format_RGB32, 3, true, QColor(0, 0, 200)},  // at 450 dpi in colour
        {QImage::Format_RGB32, 1, false, QColor(200, 0, 0)}, // the screen
        {QImage::Format_RGB32, 2, false, QColor(0, 120, 0)}, // the screen at twice the scale
        // Another run's lines beneath a figure: at 300 dpi, and on the screen at twice the
        // scale.
        {QImage::Format_Grayscale8, 1, true, QColor(192, 192, 192), true},
        {QImage::Format_RGB32, 1, false, QColor(127, 191, 127), true},
    };
    const struct {
        const char* name;
        Line line;
    } lines[] = {{"noisy", Noisy()},
                 {"smooth", Smooth()},
                 {"spiked", Spiked()},
                 {"chords", Chords()},
                 {"zigzag", Zigzag()}};
    for (const Case& c : cases) {
        for (const auto& [name, line] : lines) {
            SCOPED_TRACE(testing::Message()
                         << name << " width " << c.width << " on centres " << c.onCentres
                         << " format " << c.format << " other run " << c.otherRun);
            double drawn = 0, length = 0;
            const QImage reduced =
                OnCanvas(line, c.format, c.width, c.onCentres, c.otherRun, c.color, drawn);
            const QImage every =
                EverySegment(line, c.format, c.width, c.onCentres, c.color, length);
            const test::PictureDifference d = test::ComparePictures(reduced, every);
            EXPECT_TRUE(d.Same()) << d.differing << " pixels differ";
            // Noisy columns are drawn over little more than their height, a few times where
            // strokes fill their side pixels only partly.
            if (std::string(name) == "noisy") {
                EXPECT_LT(drawn, length / 3);
            }
            // Strokes over the full disc and page are left out, but for their ends where the
            // ink is not yet full: the chords' ends are on the growing edge of the disc, and
            // thin strokes side by side fill their pixels exactly only after many passes.
            if (std::string(name) == "chords") {
                EXPECT_LT(drawn, 0.6 * length);
            }
            if (std::string(name) == "zigzag") {
                EXPECT_LT(drawn, 0.8 * length);
            }
            if (std::string(name) == "spiked") {
                // The spike's tip keeps its ink.
                const QImage grey = reduced.convertToFormat(QImage::Format_Grayscale8);
                int ink = 0;
                for (int y = kSpikeTop + 1; y < kSpikeTop + 20; ++y)
                    for (int x = kSpikeColumn - 2; x <= kSpikeColumn + 2; ++x)
                        ink += grey.constScanLine(y)[x] < 250;
                EXPECT_GE(ink, 19);
            }
        }
    }
}

// The disc of chords in one ink, then the same chords in another, then a few more in the
// first: tiles full of one ink are not full of the other, whose strokes over them all count.
TEST(PainterCanvasTest, ChordsOverFullInkOfAnotherColourAreDrawn) {
    test::EnsureGui();
    const Line chords = Chords();
    Line last;
    last.x.assign(chords.x.end() - 500, chords.x.end());
    last.y.assign(chords.y.end() - 500, chords.y.end());
    // The other colour in a long line and in a short one, between lines of the first: drawn
    // in bands of the image's rows and on the canvas's thread.
    for (const bool shortBetween : {false, true})
        for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " short " << shortBetween);
            const QColor second =
                format == QImage::Format_Grayscale8 ? QColor(90, 90, 90) : QColor(200, 0, 0);
            const std::pair<const Line*, QColor> lines[] = {
                {&chords, Qt::black},
                {shortBetween ? &last : &chords, second},
                {shortBetween ? &chords : &last, Qt::black}};
            QImage reduced = Blank(format), every = Blank(format);
            {
                QPainter painter(&reduced);
                painter.setRenderHint(QPainter::Antialiasing, true);
                PainterCanvas canvas(painter, 1, true);
                canvas.SetScale(0, 0, kWidth, kHeight);
                for (const auto& [line, color] : lines)
                    canvas.Polyline(line->x.data(), line->y.data(),
                                    static_cast<int>(line->x.size()), color);
            }
            {
                QPainter painter(&every);
                painter.setRenderHint(QPainter::Antialiasing, true);
                double length = 0;
                for (const auto& [line, color] : lines)
                    StrokeEverySegment(painter, *line, 1, true, color, length);
            }
            const test::PictureDifference d = test::ComparePictures(reduced, every);
            EXPECT_TRUE(d.Same()) << d.differing << " pixels differ";
        }
}

// A noisy line with a symbol at each point: a ring of the line's ink, a box filled with it, a
// ring of another colour, and an upright bar of the line's ink in the line's own columns (its
// stamp made while those columns' rows are full). A painter that clips draws everything as given
// (no tiles, no column kept), which the reduced drawing must match.
TEST(PainterCanvasTest, SymbolsOverFullInkMatchEverySymbolDrawn) {
    test::EnsureGui();
    const Line line = Noisy();
    const struct {
        const char* name;
        QColor ink, symbol;
        SymbolPart part;
    } cases[] = {
        {"ring", Qt::black, Qt::black, {SymbolPart::Kind::Circle, 1, 0, 0, 3, 0, {}, {}}},
        {"box",
         QColor(0, 0, 200),
         QColor(0, 0, 200),
         {SymbolPart::Kind::Box, 0, -2, -2, 2, 2, {}, {}}},
        {"other ink",
         Qt::black,
         QColor(90, 90, 90),
         {SymbolPart::Kind::Circle, 1, 0, 0, 3, 0, {}, {}}},
        {"upright bar", Qt::black, Qt::black, {SymbolPart::Kind::Line, 0, 0, -3, 0, 3, {}, {}}},
    };
    for (const auto& c : cases) {
        for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
            SCOPED_TRACE(testing::Message() << c.name << " format " << format);
            const auto draw = [&](bool clip) {
                QImage image = Blank(format);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, true);
                if (clip) painter.setClipRect(image.rect());
                PainterCanvas canvas(painter, 1, true);
                canvas.SetScale(0, 0, kWidth, kHeight);
                for (std::size_t k = 0; k + 1 < line.x.size(); k += 1) {
                    canvas.Line(line.x[k], line.y[k], line.x[k + 1], line.y[k + 1], c.ink);
                    SymbolShape shape{line.x[k + 1], line.y[k + 1], c.symbol, {}, 1};
                    shape.parts[0] = c.part;
                    if (c.part.kind == SymbolPart::Kind::Circle) {
                        shape.parts[0].x1 = shape.x;
                        shape.parts[0].y1 = shape.y;
                    } else {
                        shape.parts[0].x1 += shape.x;
                        shape.parts[0].y1 += shape.y;
                        shape.parts[0].x2 += shape.x;
                        shape.parts[0].y2 += shape.y;
                    }
                    canvas.Symbol(shape);
                }
                canvas.Finish();
                painter.end();
                return image;
            };
            const test::PictureDifference d = test::ComparePictures(draw(false), draw(true));
            EXPECT_TRUE(d.Same()) << d.differing << " pixels differ";
        }
    }
}

} // namespace
} // namespace curvista
