// Strokes a pixel wide put straight into a page image: ink over pixels of that ink leaves them
// exactly as they were (what leaving out strokes over full tiles relies on), and the pixels of
// single strokes in every direction are those the painter draws, within the picture tolerance,
// with as much ink.

#include "render/ThinStroke.h"

#include "Pictures.h"
#include "app/Gui.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace curvista {
namespace {

double Ink(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double ink = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            ink += 255 - grey.constScanLine(y)[x];
    return ink;
}

TEST(ThinStrokeTest, InkOverItsOwnColourChangesNothing) {
    test::EnsureGui();
    const QColor inks[] = {Qt::black, QColor(90, 90, 90), Qt::white, QColor(200, 30, 7),
                           QColor(1, 254, 128)};
    for (const QImage::Format format :
         {QImage::Format_Grayscale8, QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QColor& ink : inks) {
            if (!ThinStroke::Takes(QImage(1, 1, format), ink.rgb())) continue;
            SCOPED_TRACE(testing::Message() << format << " " << ink.name().toStdString());
            QImage image(64, 64, format);
            image.fill(ink);
            const QImage before = image.copy();
            ThinStroke stroke(image, ink.rgb());
            std::mt19937 random(3);
            for (int k = 0; k < 500; ++k)
                stroke.Segment(QPointF(random() % 6400 / 100.0, random() % 6400 / 100.0),
                               QPointF(random() % 6400 / 100.0, random() % 6400 / 100.0));
            EXPECT_EQ(image, before);
        }
    }
    EXPECT_FALSE(ThinStroke::Takes(QImage(1, 1, QImage::Format_Grayscale8), qRgb(200, 0, 0)));
    EXPECT_FALSE(ThinStroke::Takes(QImage(1, 1, QImage::Format_RGB32), qRgba(0, 0, 0, 128)));
    EXPECT_FALSE(ThinStroke::Takes(QImage(1, 1, QImage::Format_Mono), qRgb(0, 0, 0)));
}

TEST(ThinStrokeTest, StrokesHaveThePaintersPixels) {
    test::EnsureGui();
    const QLineF lines[] = {
        {20.5, 30.5, 180.5, 30.5},  // level, on pixel centres
        {40, 10, 40, 190},          // upright, between two columns
        {10.5, 10.5, 190.5, 190.5}, // diagonal
        {10.3, 20.7, 190.2, 60.1},  // shallow, ends inside pixels
        {100.2, 5.9, 130.8, 194.4}, // steep
        {190.5, 150.5, 12.25, 140}, // right to left
        {-50, -20, 250, 120},       // through the image, ends outside it
        {-1e6, 50.5, 1e6, 150.5},   // far beyond
        {50.5, 50.5, 51.5, 50.5},   // a pixel long
        {0.5, 10, 0.5, 190},        // upright on the first column
        {199.7, 5.2, 198.6, 194.8}, // steep along the last column
        {3.2, 0.1, 196.4, 1.4},     // shallow along the first row
    };
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
        for (const QLineF& line : lines) {
            SCOPED_TRACE(testing::Message() << format << " " << line.x1() << "," << line.y1() << " "
                                            << line.x2() << "," << line.y2());
            QImage ours(200, 200, format), painted(200, 200, format);
            ours.fill(Qt::white);
            painted.fill(Qt::white);
            ThinStroke(ours, qRgb(0, 0, 0)).Segment(line.p1(), line.p2());
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(Qt::black);
            pen.setWidthF(1);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(line);
            painter.end();
            const test::PictureDifference d = test::ComparePictures(ours, painted);
            EXPECT_EQ(d.differing, 0);
            EXPECT_NEAR(Ink(ours), Ink(painted), 0.05 * Ink(painted) + 255);
        }
    }
}

} // namespace
} // namespace curvista
