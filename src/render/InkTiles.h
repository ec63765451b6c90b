#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <utility>
#include <vector>

namespace curvista {

// Which parts of a page image are already all of one ink, so that strokes over them, which
// would paint every pixel the value it has, are left out. The image is seen in small square
// tiles; a tile is looked at once the strokes drawn over it make it likely full, and again
// less often each time it is not. A stroke adds nothing where its centre line passes tiles
// whose neighbours are all full too, since its ink reaches less than a tile from that line.
//
// Blending an opaque colour over a pixel of that colour gives the pixel back exactly (in
// colour, and in grey for neutral inks): what is left out is what the painter would have
// drawn there without a change.
class InkTiles {
public:
    // Tiles over image, whose strokes' ink reaches at most reach pixels from their centre
    // lines (at most 8). The image must outlive the tiles. With a band of rows (firstRow to
    // endRow - 1, on whole tiles but at the image's end) the tiles see those rows alone, and
    // strokes as far as their ink reaches them, for strokes put into those rows alone: no
    // other row is read, so that threads of their own can draw the other rows meanwhile.
    InkTiles(const QImage& image, double reach, int firstRow = 0, int endRow = -1);

    // Whether strokes in that colour can be told apart on the image: opaque, and neutral on
    // a grey image.
    bool Tells(QRgb color) const;
    // Something other than strokes of the ink was drawn: no tile is known full any more.
    void Forget();
    // The colour of the strokes from now on; another than before forgets every tile.
    void SetInk(QRgb color);
    // The parts of the stroke a -> b (as drawn on the image) that can still change pixels, as
    // intervals of its length from 0 (a) to 1 (b), in order, each reaching past the tiles it
    // needs by the ink's reach. The parts are to be drawn: the tiles they pass are counted.
    void Reach(const QPointF& a, const QPointF& b, std::vector<std::pair<double, double>>& out);
    // How far the ink of the strokes reaches from their centre lines.
    double InkReach() const { return reach_; }
    // How long the parts Reach gave were in all, within the band: what was left out of the
    // strokes shows.
    double ReachedLength() const { return reached_; }
    // How much of a stroke from y0 to y1 lies within the band's rows.
    double BandShare(double y0, double y1) const;
    // Whether color is the ink of the strokes now.
    bool OfInk(QRgb color) const { return inked_ && color == ink_; }
    // Whether every pixel of rect is the ink of color already (what is beyond the image too).
    bool Full(const QRect& rect, QRgb color);
    // The strokes Reach gave parts of have been drawn: the tiles they passed often enough
    // since they were last looked at are looked at now.
    void LookAtDue();

private:
    // What a tile keeps for the strokes over it.
    struct Tile {
        std::uint32_t epoch = 0; // the state below holds in this epoch only
        std::uint16_t passes = 0, due = 0;
        bool full = false;
        bool queued = false; // in due_
    };
    // Tiles in blocks of 8 x 8, a bit each in a block's word: whether it is core (it and its
    // eight neighbours full). The walk along a stroke reads these, which stay in the cache
    // where the tiles would not. Tiles beyond the image are core in them.
    static constexpr int kBlock = 8;
    struct Block {
        std::uint32_t epoch = 0;
        std::uint64_t core = 0;
    };
    // A tile of the band.
    [[gnu::always_inline]] inline Tile& At(int tx, int ty);
    [[gnu::always_inline]] inline Block& BlockOf(int tx, int ty);
    [[gnu::always_inline]] inline bool BlockCore(int bx, int by) const;
    bool Full(int tx, int ty);
    // Whether the tile's rows are all in the band.
    bool InBand(int ty) const { return ty >= bandTiles_.first && ty < bandTiles_.second; }
    // The tile and its eight neighbours all full of the ink.
    bool AllFullAround(int tx, int ty);
    [[gnu::always_inline]] inline bool Core(int tx, int ty);
    void Look(int tx, int ty);
    // Calls visit(tx, ty, t0, t1) for every tile the segment a -> b passes inside the image
    // (with a tile around it), t0 and t1 where along the segment it enters and leaves it.
    template <class Visit> void Walk(const QPointF& a, const QPointF& b, Visit visit);

    const QImage& image_;
    double reach_;
    int tile_; // pixels across: the least of 4 and 8 the ink's reach fits in
    int tilesX_, tilesY_;
    int firstRow_, endRow_;
    std::pair<int, int> bandTiles_; // the band's tile rows
    std::vector<Tile> tiles_;       // of the band's rows
    int blocksX_, blocksY_;
    std::vector<Block> blocks_;
    std::vector<std::pair<int, int>> due_; // tiles to look at once drawn
    std::uint32_t epoch_ = 1;
    double reached_ = 0;
    bool inked_ = false;
    QRgb ink_ = 0;
    std::uint32_t pixel_ = 0; // the ink as the image holds it
    bool grey_;
    bool opaque32_; // 32-bit pixels, which any opaque ink can be told in
};

} // namespace curvista
