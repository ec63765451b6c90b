#include "render/InkTiles.h"

#include "render/ThinStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace curvista {

namespace {

// Strokes over a tile before it is first looked at: a line a pixel wide covers an eighth of it.
constexpr std::uint16_t kFirstDue = 2;
constexpr std::uint16_t kLastDue = 32;

} // namespace

InkTiles::InkTiles(const QImage& image, double reach, int firstRow, int endRow)
    : image_(image), reach_(reach), tile_(reach <= 4 ? 4 : 8),
      tilesX_((image.width() + tile_ - 1) / tile_), tilesY_((image.height() + tile_ - 1) / tile_),
      firstRow_(std::max(firstRow, 0)),
      endRow_(endRow < 0 ? image.height() : std::min(endRow, image.height())),
      bandTiles_((firstRow_ + tile_ - 1) / tile_,
                 endRow_ == image.height() ? tilesY_ : endRow_ / tile_),
      tiles_(static_cast<std::size_t>(tilesX_) *
             static_cast<std::size_t>(std::max(bandTiles_.second - bandTiles_.first, 0))),
      blocksX_((tilesX_ + kBlock - 1) / kBlock), blocksY_((tilesY_ + kBlock - 1) / kBlock),
      blocks_(static_cast<std::size_t>(blocksX_) * static_cast<std::size_t>(blocksY_)),
      grey_(image.format() == QImage::Format_Grayscale8),
      opaque32_(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                image.format() == QImage::Format_ARGB32_Premultiplied) {}

bool InkTiles::Tells(QRgb color) const {
    if (qAlpha(color) != 255) return false;
    return grey_ ? qRed(color) == qGreen(color) && qGreen(color) == qBlue(color) : opaque32_;
}

void InkTiles::Forget() {
    ++epoch_;
    due_.clear();
}

void InkTiles::SetInk(QRgb color) {
    if (inked_ && color == ink_) return;
    Forget();
    inked_ = true;
    ink_ = color;
    pixel_ = InkPixel(grey_, color);
}

inline InkTiles::Tile& InkTiles::At(int tx, int ty) {
    Tile& t =
        tiles_[static_cast<std::size_t>(ty - bandTiles_.first) * static_cast<std::size_t>(tilesX_) +
               static_cast<std::size_t>(tx)];
    if (t.epoch != epoch_) t = Tile{epoch_, 0, kFirstDue, false, false};
    return t;
}

inline InkTiles::Block& InkTiles::BlockOf(int tx, int ty) {
    const int bx = tx / kBlock, by = ty / kBlock;
    Block& b = blocks_[static_cast<std::size_t>(by) * static_cast<std::size_t>(blocksX_) +
                       static_cast<std::size_t>(bx)];
    if (b.epoch != epoch_) {
        const int across = std::min(kBlock, tilesX_ - bx * kBlock);
        const int down = std::min(kBlock, tilesY_ - by * kBlock);
        const std::uint64_t row = across == kBlock ? 0xffu : (1u << across) - 1;
        std::uint64_t inside = 0;
        for (int y = 0; y < down; ++y)
            inside |= row << (kBlock * y);
        b = Block{epoch_, ~inside};
    }
    return b;
}

namespace {

std::uint64_t BitOf(int tx, int ty) {
    return std::uint64_t{1} << ((ty & 7) * 8 + (tx & 7));
}

// Whether 0 <= v < size, in one comparison.
bool Within(int v, int size) {
    return static_cast<unsigned>(v) < static_cast<unsigned>(size);
}

} // namespace

// Beyond the image nothing can be painted, nor beyond the band by the strokes the band draws:
// such a tile is as full as any.
bool InkTiles::Full(int tx, int ty) {
    if (!Within(tx, tilesX_) || !InBand(ty)) return true;
    return At(tx, ty).full;
}

inline bool InkTiles::Core(int tx, int ty) {
    if (Within(tx, tilesX_) && Within(ty, tilesY_)) {
        const Block& b =
            blocks_[static_cast<std::size_t>(ty / kBlock) * static_cast<std::size_t>(blocksX_) +
                    static_cast<std::size_t>(tx / kBlock)];
        return b.epoch == epoch_ && (b.core & BitOf(tx, ty)) != 0;
    }
    // Just beyond the edge, ink still reaches the image's tiles beside it.
    return AllFullAround(tx, ty);
}

bool InkTiles::AllFullAround(int tx, int ty) {
    for (int y = ty - 1; y <= ty + 1; ++y)
        for (int x = tx - 1; x <= tx + 1; ++x)
            if (!Full(x, y)) return false;
    return true;
}

void InkTiles::Look(int tx, int ty) {
    Tile& tile = At(tx, ty);
    const int x0 = tx * tile_, y0 = ty * tile_;
    const int x1 = std::min(x0 + tile_, image_.width()), y1 = std::min(y0 + tile_, image_.height());
    const std::uint32_t ink = pixel_;
    bool full = true;
    for (int y = y0; y < y1 && full; ++y) {
        if (grey_) {
            const uchar* row = image_.constScanLine(y);
            for (int x = x0; x < x1; ++x)
                full = full && row[x] == ink;
        } else {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
            for (int x = x0; x < x1; ++x)
                full = full && row[x] == ink;
        }
    }
    if (!full) {
        tile.passes = 0;
        tile.due = std::min<std::uint16_t>(kLastDue, static_cast<std::uint16_t>(2 * tile.due));
        return;
    }
    tile.full = true;
    for (int y = std::max(0, ty - 1); y <= std::min(tilesY_ - 1, ty + 1); ++y) {
        for (int x = std::max(0, tx - 1); x <= std::min(tilesX_ - 1, tx + 1); ++x)
            if (AllFullAround(x, y)) BlockOf(x, y).core |= BitOf(x, y);
    }
}

namespace {

// A segment from a along (dx, dy), with the reciprocals of dx and dy (infinite for 0): each
// cell's edges are found by a product instead of a division.
struct Ray {
    QPointF a;
    double dx, dy, overX, overY;
};

// Calls visit(cx, cy, s0, s1) for the cells of size pixels that the ray passes between t0 and
// t1, s0 and s1 where it enters and leaves each (Amanatides and Woo). The first cell is found
// within [low, high] on both axes, which rounding at the edge of a cell could otherwise miss.
template <class Visit>
void Cells(const Ray& r, double size, QPoint low, QPoint high, double t0, double t1, Visit visit) {
    // size is a power of two: the product with its reciprocal is the quotient. Every point
    // walked lies right of and below -size, where the floor is the truncation moved by 2.
    const double perCell = 1 / size;
    const auto cellOf = [perCell](double v) { return static_cast<int>(v * perCell + 2) - 2; };
    int cx = std::clamp(cellOf(r.a.x() + t0 * r.dx), low.x(), high.x());
    int cy = std::clamp(cellOf(r.a.y() + t0 * r.dy), low.y(), high.y());
    const int stepX = r.dx > 0 ? 1 : -1, stepY = r.dy > 0 ? 1 : -1;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double deltaX = size * std::abs(r.overX), deltaY = size * std::abs(r.overY);
    double nextX = r.dx != 0 ? ((cx + (r.dx > 0 ? 1 : 0)) * size - r.a.x()) * r.overX : kNever;
    double nextY = r.dy != 0 ? ((cy + (r.dy > 0 ? 1 : 0)) * size - r.a.y()) * r.overY : kNever;
    double t = t0;
    // Rounding can misplace a step; the cells between the bounds bound the walk whatever it
    // does.
    for (long steps = 2L * (high.x() - low.x() + high.y() - low.y()) + 4; steps > 0; --steps) {
        const double leave = std::min({nextX, nextY, t1});
        visit(cx, cy, t, leave);
        if (leave >= t1) return;
        t = leave;
        if (nextX <= nextY) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cy += stepY;
            nextY += deltaY;
        }
    }
}

} // namespace

inline bool InkTiles::BlockCore(int bx, int by) const {
    if (bx < 0 || by < 0 || bx >= blocksX_ || by >= blocksY_) return false;
    const Block& block = blocks_[static_cast<std::size_t>(by) * static_cast<std::size_t>(blocksX_) +
                                 static_cast<std::size_t>(bx)];
    return block.epoch == epoch_ && block.core == ~std::uint64_t{0};
}

template <class Visit> void InkTiles::Walk(const QPointF& a, const QPointF& b, Visit visit) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // The part of the segment within a tile of the image (Liang-Barsky).
    double t0 = 0, t1 = 1;
    const auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    // Ink reaches less than a tile into the band from beyond it.
    const double left = -tile_, top = firstRow_ - tile_;
    const double right = static_cast<double>(tilesX_ + 1) * tile_;
    const double bottom =
        endRow_ == image_.height() ? static_cast<double>(tilesY_ + 1) * tile_ : endRow_ + tile_;
    if (!clip(-dx, a.x() - left) || !clip(dx, right - a.x()) || !clip(-dy, a.y() - top) ||
        !clip(dy, bottom - a.y()) || t0 >= t1)
        return;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const Ray ray{a, dx, dy, dx != 0 ? 1 / dx : kNever, dy != 0 ? 1 / dy : kNever};
    // Blocks of tiles first: one whose tiles are all core is passed at once.
    const double block = static_cast<double>(kBlock) * tile_;
    Cells(ray, block, {-1, -1}, {blocksX_, blocksY_}, t0, t1,
          [&](int bx, int by, double s0, double s1) {
              if (BlockCore(bx, by)) return;
              const QPoint low(std::max(-1, bx * kBlock), std::max(-1, by * kBlock));
              const QPoint high(std::min(tilesX_, bx * kBlock + kBlock - 1),
                                std::min(tilesY_, by * kBlock + kBlock - 1));
              if (low.x() > high.x() || low.y() > high.y()) return; // only its edge
              Cells(ray, tile_, low, high, s0, s1, visit);
          });
}

void InkTiles::Reach(const QPointF& a, const QPointF& b,
                     std::vector<std::pair<double, double>>& out) {
    out.clear();
    // Strokes on an image are far shorter than a square root could overflow; one that does is
    // drawn whole.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || !std::isfinite(length)) {
        out.emplace_back(0.0, 1.0);
        return;
    }
    // Parts closer than twice the reach are one: their ends would overlap.
    const double e = reach_ / length;
    Walk(a, b, [&](int tx, int ty, double t0, double t1) {
        if (Core(tx, ty)) return;
        // The stroke will be drawn over this tile: it is counted, and looked at once drawn.
        if (Within(tx, tilesX_) && InBand(ty)) {
            Tile& tile = At(tx, ty);
            if (!tile.full && !tile.queued && ++tile.passes >= tile.due) {
                tile.queued = true;
                due_.emplace_back(tx, ty);
            }
        }
        if (!out.empty() && t0 - out.back().second <= 2 * e)
            out.back().second = t1;
        else
            out.emplace_back(t0, t1);
    });
    for (auto& [from, to] : out) {
        from = from - e <= 0 ? 0.0 : from - e;
        to = to + e >= 1 ? 1.0 : to + e;
        reached_ += (to - from) * length * BandShare(a.y() + from * dy, a.y() + to * dy);
    }
}

double InkTiles::BandShare(double y0, double y1) const {
    const double low = std::min(y0, y1), high = std::max(y0, y1);
    if (low == high) return low >= firstRow_ && low < endRow_ ? 1 : 0;
    const double within = std::min<double>(high, endRow_) - std::max<double>(low, firstRow_);
    return within > 0 ? within / (high - low) : 0;
}

bool InkTiles::Full(const QRect& rect, QRgb color) {
    if (!inked_ || color != ink_ || rect.isEmpty()) return false;
    const int left = std::max(0, rect.left()) / tile_, top = std::max(0, rect.top()) / tile_;
    const int right = std::min(image_.width() - 1, rect.right()) / tile_;
    const int bottom = std::min(image_.height() - 1, rect.bottom()) / tile_;
    for (int ty = top; ty <= bottom; ++ty)
        for (int tx = left; tx <= right; ++tx)
            if (!Full(tx, ty)) return false;
    return true;
}

void InkTiles::LookAtDue() {
    for (const auto& [tx, ty] : due_) {
        Tile& tile = At(tx, ty);
        tile.queued = false;
        if (!tile.full) Look(tx, ty);
    }
    due_.clear();
}

} // namespace curvista
