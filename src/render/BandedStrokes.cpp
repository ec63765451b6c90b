#include "render/BandedStrokes.h"

#include "render/ThinStroke.h"

#include <algorithm>
#include <chrono>

namespace curvista {

namespace {

// Rows a band has at least, a whole number of tiles' blocks (8 x 8 tiles of 8 pixels at most);
// how many bands a core has, so that the threads end a run at about the same time; segments a
// band draws between two looks at the tiles they passed.
constexpr int kBandRows = 64;
constexpr int kBandsPerCore = 2;
constexpr qsizetype kLookEvery = 128;

} // namespace

BandedStrokes::BandedStrokes(QImage& image, double reach) : image_(image), reach_(reach) {
    const int height = image.height();
    const int most = static_cast<int>(kBandsPerCore * cores_.All());
    // Band boundaries on whole blocks of tiles, so that the tiles of a block are in one band.
    const int rows = std::max(kBandRows, (height / most + kBandRows - 1) / kBandRows * kBandRows);
    bands_.reserve(static_cast<std::size_t>((height + rows - 1) / rows));
    for (int first = 0; first < height; first += rows) {
        const int end = std::min(first + rows, height);
        bands_.push_back(Band{first, end, InkTiles(image, reach, first, end), {}, {}});
        order_.push_back(order_.size());
    }
}

void BandedStrokes::Forget() {
    Wait();
    for (Band& band : bands_)
        band.tiles.Forget();
}

double BandedStrokes::StrokedLength() {
    Wait();
    double length = 0;
    for (const Band& band : bands_)
        length += band.tiles.ReachedLength() + band.whole;
    return length;
}

void BandedStrokes::SetInk(QRgb color) {
    Wait();
    for (Band& band : bands_)
        band.tiles.SetInk(color);
}

void BandedStrokes::Wait() {
    if (drawing_.valid()) drawing_.get();
}

void BandedStrokes::Draw(const ThinRuns& runs) {
    Wait();
    runs_ = runs;
    for (Band& band : bands_)
        band.stroke.emplace(image_, runs.ink, band.firstRow, band.endRow);
    // The caller's thread makes the next runs meanwhile: the bands have the other cores.
    const std::size_t cores = std::max<std::size_t>(cores_.Cores() - 1, 1);
    drawing_ = std::async(std::launch::async, [this, cores] {
        cores_.Run(bands_.size(), cores, [&](std::size_t i) {
            Band& band = bands_[order_[i]];
            const auto start = std::chrono::steady_clock::now();
            DrawIn(band, runs_);
            band.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return bands_[a].seconds > bands_[b].seconds;
        });
    });
}

void BandedStrokes::DrawIn(Band& band, const ThinRuns& runs) {
    ThinStroke& stroke = *band.stroke;
    InkTiles& tiles = band.tiles;
    tiles.SetInk(runs.ink);
    // Segments whose ink cannot reach the band's rows are passed at once.
    const double top = band.firstRow - reach_, bottom = band.endRow + reach_;
    qsizetype sinceLook = 0;
    runs.ForEach([&](const QPointF& a, const QPointF& b) {
        if (std::max(a.y(), b.y()) < top || std::min(a.y(), b.y()) > bottom) return;
        if (!runs.walkUpright && a.x() == b.x()) {
            stroke.Segment(a, b);
            band.whole += std::abs(b.y() - a.y()) * tiles.BandShare(a.y(), b.y());
            return;
        }
        StrokeWhatAddsInk(stroke, tiles, a, b, band.reach);
        if (++sinceLook == kLookEvery) {
            tiles.LookAtDue();
            sinceLook = 0;
        }
    });
    tiles.LookAtDue();
}

} // namespace curvista
