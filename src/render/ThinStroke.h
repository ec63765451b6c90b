#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>

#include <cstdint>

namespace curvista {

// An opaque color as a page image holds it: a grey level, or a 32-bit pixel.
inline std::uint32_t InkPixel(bool grey, QRgb color) {
    return grey ? static_cast<std::uint32_t>(qRed(color)) : 0xff000000u | color;
}

// Antialiased strokes a pixel wide with flat ends, put straight into a page image instead of
// through the painter, which blends such a stroke pixel by pixel through its general
// machinery (some 50 ns a pixel). Along the stroke's longer direction each row (or column)
// it passes is covered as far as the stroke reaches into it; across, its ink is shared
// between the two pixels nearest its centre by distance, that centre found for each row on its
// own (not summed up row after row). A stroke ending on a pixel's centre
// covers half of it; a level stroke on pixel centres covers its row whole.
class ThinStroke {
public:
    // Whether strokes in color can go straight into the image: 32-bit pixels (opaque ink) or
    // grey levels (neutral ink).
    static bool Takes(const QImage& image, QRgb color);

    // Strokes put only into the image's rows from firstRow to endRow - 1 (all of them when
    // endRow is below 0): a pixel gets the same value whichever rows are drawn, so that the
    // rows of an image can be drawn by threads of their own.
    ThinStroke(QImage& image, QRgb color, int firstRow = 0, int endRow = -1);
    void Segment(const QPointF& a, const QPointF& b);

private:
    [[gnu::always_inline]] inline void Put(bool steep, int across, int r, double v, double reach);
    [[gnu::always_inline]] inline void Blend(int x, int y, int alpha);

    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    int firstRow_, endRow_;
    bool grey_;
    std::uint32_t ink_;
};

} // namespace curvista
