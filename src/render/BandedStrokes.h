#pragma once

#include "data/WorkerThreads.h"
#include "render/InkTiles.h"
#include "render/ThinStroke.h"

#include <QImage>
#include <QPolygonF>
#include <QRgb>

#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace curvista {

// Thin runs of one ink, gathered to be drawn together: their points one run after the other,
// and where each run after the first starts.
struct ThinRuns {
    QRgb ink = 0;
    bool walkUpright = true; // upright segments are left out of like others, else drawn whole
    QPolygonF points;
    std::vector<qsizetype> starts;

    qsizetype Segments() const { return points.size() - 1 - static_cast<qsizetype>(starts.size()); }
    void Add(const QPolygonF& run) {
        if (!points.isEmpty()) starts.push_back(points.size());
        points.append(run);
    }
    // Calls segment(a, b) for each segment of the runs in order.
    template <class Segment> void ForEach(Segment&& segment) const {
        auto start = starts.begin();
        for (qsizetype k = 1; k < points.size(); ++k) {
            if (start != starts.end() && *start == k) {
                ++start;
                continue;
            }
            segment(points[k - 1], points[k]);
        }
    }
};

// Strokes of a -> b the parts that can still add ink to the tiles' image (reach holds them).
inline void StrokeWhatAddsInk(ThinStroke& stroke, InkTiles& tiles, const QPointF& a,
                              const QPointF& b, std::vector<std::pair<double, double>>& reach) {
    tiles.Reach(a, b, reach);
    const QPointF along = b - a;
    for (const auto& [t0, t1] : reach)
        stroke.Segment(t0 == 0 ? a : a + t0 * along, t1 == 1 ? b : a + t1 * along);
}

// Long runs of thin strokes of one ink put straight into a page image by threads, each over a
// band of the image's rows: every band takes every stroke of a run in order, leaves out what
// falls over its tiles already full of the ink (InkTiles of the band) and puts the rest into
// its rows alone (ThinStroke). A pixel then gets what drawing the strokes one after the other
// over the whole image gives it, and the run costs its strokes' pixels shared out over the
// cores. A run is drawn while its caller goes on to make the next.
class BandedStrokes {
public:
    // The least segments a run must have to be drawn so.
    static constexpr qsizetype kFromSegments = 1024;

    // Over image, whose strokes' ink reaches at most reach pixels from their centre lines.
    BandedStrokes(QImage& image, double reach);

    // Strokes the runs' segments, placed on the image, in their ink (which ThinStroke takes),
    // once the runs before are drawn; returns at once.
    void Draw(const ThinRuns& runs);
    // Returns once the runs are drawn; nothing else may touch the image before.
    void Wait();
    // Something other than strokes of the ink was drawn: no tile is known full any more.
    void Forget();
    // Strokes of color were drawn otherwise: another ink than the bands' forgets their tiles.
    void SetInk(QRgb color);
    // How long the strokes put into the bands were in all (each band's part counted once),
    // of the segments drawn whole or in parts.
    double StrokedLength();

private:
    // Its own cache lines, since its thread writes them.
    struct alignas(64) Band {
        int firstRow, endRow;
        InkTiles tiles;
        // Made on the caller's thread: the image's bits are asked for there alone.
        std::optional<ThinStroke> stroke;
        std::vector<std::pair<double, double>> reach;
        double whole = 0;   // the length of the segments drawn whole
        double seconds = 0; // what its part of the last run took
    };
    void DrawIn(Band& band, const ThinRuns& runs);

    QImage& image_;
    double reach_;
    SharedCores cores_;
    std::vector<Band> bands_;
    // The bands, those whose part of the last run took longest first: the threads take them
    // in this order, so that none is left with a long one at the end.
    std::vector<std::size_t> order_;
    ThinRuns runs_;             // being drawn
    std::future<void> drawing_; // last: it ends before the rest goes
};

} // namespace curvista
