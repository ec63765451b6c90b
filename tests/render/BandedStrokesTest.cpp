#include "render/BandedStrokes.h"

#include "render/ThinStroke.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>

namespace curvista {
namespace {

// Chords of a growing disc, as a polar line of noisy angles draws them: their middles fall on
// ink drawn already, their ends on the disc's edge.
QPolygonF Chords(int points, double cx, double cy) {
    QPolygonF line;
    std::mt19937 random(5);
    for (int k = 0; k < points; ++k) {
        const double r = 140.0 * k / points, angle = (random() % 3600) * std::numbers::pi / 1800;
        line.append({std::round(cx + r * std::cos(angle)) + 0.5,
                     std::round(cy + r * std::sin(angle)) + 0.5});
    }
    return line;
}

double Length(const QPolygonF& line) {
    double length = 0;
    for (qsizetype k = 1; k < line.size(); ++k)
        length += std::hypot(line[k].x() - line[k - 1].x(), line[k].y() - line[k - 1].y());
    return length;
}

// Runs drawn in bands on threads put every pixel within rounding of where stroking every
// segment of each run over the whole image puts it, in either format, when the ink changes
// between runs and back, and they leave out much of what falls on full ink.
TEST(BandedStrokesTest, BandsPutThePixelsOfEverySegment) {
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
        SCOPED_TRACE(format);
        QImage banded(400, 300, format), every(400, 300, format);
        banded.fill(Qt::white);
        every.fill(Qt::white);
        BandedStrokes bands(banded, 2.5);
        const struct {
            QPolygonF line;
            QRgb ink;
        } runs[] = {{Chords(20000, 200, 150), qRgb(0, 0, 0)},
                    {Chords(3000, 230, 160), qRgb(128, 128, 128)},
                    {Chords(3000, 170, 140), qRgb(0, 0, 0)}};
        for (const auto& [line, ink] : runs) {
            // In two runs: no segment joins them.
            const qsizetype half = line.size() / 2;
            ThinRuns thin;
            thin.ink = ink;
            thin.Add(line.mid(0, half));
            thin.Add(line.mid(half));
            bands.Draw(thin);
            ThinStroke stroke(every, ink);
            for (qsizetype k = 1; k < line.size(); ++k)
                if (k != half) stroke.Segment(line[k - 1], line[k]);
            if (&line == &runs[0].line) {
                EXPECT_LT(bands.StrokedLength(), 0.7 * Length(line));
            }
        }
        bands.Wait();
        int most = 0;
        for (int y = 0; y < banded.height(); ++y)
            for (int x = 0; x < banded.width(); ++x) {
                const QRgb a = banded.pixel(x, y), b = every.pixel(x, y);
                most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(most, 3);
    }
}

} // namespace
} // namespace curvista
