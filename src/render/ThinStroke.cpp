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

ThinStroke::ThinStroke(QImage& image, QRgb color)
    : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
      height_(image.height()), grey_(image.format() == QImage::Format_Grayscale8),
      ink_(grey_ ? static_cast<std::uint32_t>(qRed(color)) : 0xff000000u | color) {}

// The ink over the pixel with alpha of 255, rounded as the painter rounds it: ink over a pixel
// of the ink leaves it as it is.
inline void ThinStroke::Blend(int x, int y, int alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (alpha >= 255) {
        if (grey_)
            bits_[y * stride_ + x] = static_cast<uchar>(ink_);
        else
            reinterpret_cast<std::uint32_t*>(bits_ + y * stride_)[x] = ink_;
        return;
    }
    const auto rest = static_cast<std::uint32_t>(255 - alpha);
    const auto a = static_cast<std::uint32_t>(alpha);
    if (grey_) {
        uchar& p = bits_[y * stride_ + x];
        p = static_cast<uchar>((ink_ * a + p * rest + 127) / 255);
        return;
    }
    std::uint32_t& p = reinterpret_cast<std::uint32_t*>(bits_ + y * stride_)[x];
    const auto mix = [&](std::uint32_t ink, std::uint32_t pixel) {
        std::uint32_t t = ink * a + pixel * rest;
        return ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    };
    p = mix(ink_ & 0xff00ff, p & 0xff00ff) | mix((ink_ >> 8) & 0xff00ff, (p >> 8) & 0xff00ff) << 8;
}

// Whether the pixel, inside the image, is the ink already.
inline bool ThinStroke::Inked(int x, int y) const {
    if (grey_) return bits_[y * stride_ + x] == ink_;
    return reinterpret_cast<const std::uint32_t*>(bits_ + y * stride_)[x] == ink_;
}

// A row's ink between the two pixels nearest the centre of the stroke's part in it (v, from
// the first pixel's centre), as far as the stroke reaches into the row.
inline void ThinStroke::Put(bool steep, int across, int r, double v, double reach) {
    if (!(v > -2 && v < across + 1)) return;
    const int c = static_cast<int>(v + 2) - 2; // v's floor, without a call
    // Ink over pixels of the ink leaves them as they are: over full ink, where most rows of
    // a stroke cut by the ink's tiles fall, a row costs only reading its two pixels.
    if (c >= 0 && c + 1 < across &&
        (steep ? Inked(c, r) && Inked(c + 1, r) : Inked(r, c) && Inked(r, c + 1)))
        return;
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
    // Rows the stroke crosses whole, one step of the slope apart. An upright or level stroke
    // on pixel centres fills one pixel of each with ink.
    double v = centre(first + 1, first + 2);
    const int c = static_cast<int>(v);
    if (slope == 0 && v == c) {
        for (int r = first + 1; r < last; ++r)
            steep ? Blend(c, r, 255) : Blend(r, c, 255);
    } else {
        for (int r = first + 1; r < last; ++r, v += slope)
            Put(steep, across, r, v, 1);
    }
    part(last);
}

} // namespace curvista
