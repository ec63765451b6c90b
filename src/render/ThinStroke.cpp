#include "render/ThinStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace curvista {

bool ThinStroke::Takes(const QImage& image, QRgb color) {
    if (qAlpha(color) != 255) return false;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        return qRed(color) == qGreen(color) && qGreen(color) == qBlue(color);
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

ThinStroke::ThinStroke(QImage& image, QRgb color, int firstRow, int endRow)
    : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
      height_(image.height()), firstRow_(std::max(firstRow, 0)),
      endRow_(endRow < 0 ? height_ : std::min(endRow, height_)),
      grey_(image.format() == QImage::Format_Grayscale8), ink_(InkPixel(grey_, color)) {}

namespace {

// The ink over a pixel with alpha of 255, rounded as the painter rounds it: ink over a pixel of
// the ink leaves it as it is, as does an alpha of 0.
inline uchar Over(uchar pixel, std::uint32_t ink, std::uint32_t alpha) {
    return static_cast<uchar>((ink * alpha + pixel * (255 - alpha) + 127) / 255);
}

inline std::uint32_t Over(std::uint32_t pixel, std::uint32_t ink, std::uint32_t alpha) {
    const auto mix = [alpha](std::uint32_t i, std::uint32_t p) {
        const std::uint32_t t = i * alpha + p * (255 - alpha);
        return ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    };
    return mix(ink & 0xff00ff, pixel & 0xff00ff) |
           mix((ink >> 8) & 0xff00ff, (pixel >> 8) & 0xff00ff) << 8;
}

// Where a stroke crosses row r whole: v at row r0, a slope further each row.
inline double AtRow(double v0, int r0, double slope, int r) {
    return v0 + static_cast<double>(r - r0) * slope;
}

// The rows from first to last - 1 of a stroke that crosses them whole, v0 at row r0, whose
// two pixels are all inside the image: the pixel at v in a row is along * row + across * v
// bytes into it. Without a branch, a row costs its blends alone.
template <class Pixel>
void WholeRows(uchar* bits, qsizetype along, qsizetype across, int first, int last, double v0,
               int r0, double slope, std::uint32_t ink) {
    for (int r = first; r < last; ++r) {
        const double v = AtRow(v0, r0, slope, r);
        const int c = static_cast<int>(v);
        const double share = v - c;
        uchar* row = bits + r * along + c * across;
        auto* near = reinterpret_cast<Pixel*>(row);
        auto* far = reinterpret_cast<Pixel*>(row + across);
        *near = Over(*near, ink, static_cast<std::uint32_t>((1 - share) * 255));
        *far = Over(*far, ink, static_cast<std::uint32_t>(share * 255));
    }
}

} // namespace

inline void ThinStroke::Blend(int x, int y, int alpha) {
    if (alpha <= 0 || x < 0 || y < firstRow_ || x >= width_ || y >= endRow_) return;
    if (alpha >= 255) {
        if (grey_)
            bits_[y * stride_ + x] = static_cast<uchar>(ink_);
        else
            reinterpret_cast<std::uint32_t*>(bits_ + y * stride_)[x] = ink_;
        return;
    }
    const auto a = static_cast<std::uint32_t>(alpha);
    if (grey_) {
        uchar& p = bits_[y * stride_ + x];
        p = Over(p, ink_, a);
        return;
    }
    std::uint32_t& p = reinterpret_cast<std::uint32_t*>(bits_ + y * stride_)[x];
    p = Over(p, ink_, a);
}

// A row's ink between the two pixels nearest the centre of the stroke's part in it (v, from
// the first pixel's centre), as far as the stroke reaches into the row.
inline void ThinStroke::Put(bool steep, int across, int r, double v, double reach) {
    if (!(v > -2 && v < across + 1)) return;
    const int c = static_cast<int>(v + 2) - 2; // v's floor, without a call
    const double share = v - c;
    const int near = static_cast<int>(reach * (1 - share) * 255);
    const int far = static_cast<int>(reach * share * 255);
    if (steep) {
        Blend(c, r, near);
        Blend(c + 1, r, far);
    } else {
        Blend(r, c, near);
        Blend(r, c + 1, far);
    }
}

void ThinStroke::Segment(const QPointF& a, const QPointF& b) {
    // u along the longer direction, v across it.
    const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
    double u0 = steep ? a.y() : a.x(), v0 = steep ? a.x() : a.y();
    double u1 = steep ? b.y() : b.x(), v1 = steep ? b.x() : b.y();
    if (u0 == u1) return; // no length: a flat end on each side leaves nothing
    if (u0 > u1) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const double slope = (v1 - v0) / (u1 - u0);
    const int rows = steep ? height_ : width_;
    const int across = steep ? width_ : height_;
    const int first = static_cast<int>(std::max(0.0, std::floor(u0)));
    const int last = static_cast<int>(std::min(rows - 1.0, std::ceil(u1) - 1));
    if (first > last) return;
    const auto centre = [&](double from, double to) {
        return v0 + ((from + to) / 2 - u0) * slope - 0.5;
    };
    const auto part = [&](int r) {
        const double from = std::max(u0, static_cast<double>(r));
        const double to = std::min(u1, r + 1.0);
        if (to > from) Put(steep, across, r, centre(from, to), to - from);
    };
    part(first);
    if (last == first) return;
    // Rows the stroke crosses whole, w0 at the first and one step of the slope apart, as far
    // as they can reach the rows drawn: those along u themselves, or those across that their
    // centres fall near.
    const int r0 = first + 1;
    const double w0 = centre(r0, r0 + 1);
    int from = r0, to = last;
    if (steep) {
        from = std::max(from, firstRow_);
        to = std::min(to, endRow_);
    } else if (firstRow_ > 0 || endRow_ < height_) {
        const double low = firstRow_ - 2, high = endRow_ + 1;
        if (slope == 0) {
            if (!(w0 >= low && w0 < high)) to = from;
        } else {
            double ra = r0 + (low - w0) / slope, rb = r0 + (high - w0) / slope;
            if (ra > rb) std::swap(ra, rb);
            from = static_cast<int>(
                std::clamp(std::floor(ra), static_cast<double>(from), static_cast<double>(to)));
            to = static_cast<int>(
                std::clamp(std::ceil(rb) + 1, static_cast<double>(from), static_cast<double>(to)));
        }
    }
    // An upright or level stroke on pixel centres fills one pixel of each with ink.
    const int c = static_cast<int>(w0);
    if (slope == 0 && w0 == c) {
        for (int r = from; r < to; ++r)
            steep ? Blend(c, r, 255) : Blend(r, c, 255);
        part(last);
        return;
    }
    // Away from the edges of what is drawn, by more than rounding moves v over the rows, no
    // pixel is checked.
    if (from < to) {
        const double v = AtRow(w0, r0, slope, from), end = AtRow(w0, r0, slope, to - 1);
        const int low = steep ? 0 : firstRow_, high = steep ? across : endRow_;
        if (std::min(v, end) >= low + 1 && std::max(v, end) < high - 2) {
            const qsizetype pixel = grey_ ? 1 : 4;
            const qsizetype along = steep ? stride_ : pixel, side = steep ? pixel : stride_;
            if (grey_)
                WholeRows<uchar>(bits_, along, side, from, to, w0, r0, slope, ink_);
            else
                WholeRows<std::uint32_t>(bits_, along, side, from, to, w0, r0, slope, ink_);
        } else {
            for (int r = from; r < to; ++r)
                Put(steep, across, r, AtRow(w0, r0, slope, r), 1);
        }
    }
    part(last);
}

} // namespace curvista
