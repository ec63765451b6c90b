#pragma once

#include "plot/Program.h"
#include "render/Paper.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace curvista {

// Small pictures of a plot file's figures, drawn on threads of their own as the paper draws
// them (ui/FigurePicture.h) through the quick picture of as many pixel columns as the picture
// has, so the thread that asks never waits on a drawing. The jobs draw from a copy of the
// program taken when the figures were set, which the run may change meanwhile. At most a few
// screens of pictures are kept: those no longer wanted are dropped and drawn again when they
// are wanted again.
class ThumbnailCache : public QObject {
    Q_OBJECT

public:
    explicit ThumbnailCache(QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // The figures to draw from now on, pixelsAcross pixels wide at ratio device pixels a
    // pixel; what was drawn before is dropped, and drawings under way are not shown.
    void Reset(std::shared_ptr<const Program> program, Paper paper, int pixelsAcross, double ratio);
    // The picture of figure figNo, or null while it is not drawn.
    const QImage* Picture(int figNo) const;
    // The figures wanted now, the most urgent first: those not drawn are drawn in this order
    // before any asked for earlier; pictures beyond the wanted ones and kMargin more go,
    // those furthest down the list first.
    void Want(const std::vector<int>& figures);
    // Whether drawings are queued or under way.
    bool busy() const;
    // How many pictures are kept.
    std::size_t kept() const { return pictures_.size(); }

    static constexpr std::size_t kMargin = 64;
    // Drawings at once, at most.
    static constexpr int kJobs = 4;

signals:
    void Drawn(int figNo);

private:
    // Takes the pictures the jobs finished.
    void TakeFinished();
    void Trim();

    QThreadPool pool_;
    std::shared_ptr<const Program> program_;
    Paper paper_{};
    int pixelsAcross_ = 0;
    double ratio_ = 1;
    std::map<int, QImage> pictures_;
    std::set<int> queued_;            // handed to the pool and not yet arrived
    std::map<int, std::size_t> rank_; // the wanted figures, by their place in the list
    int anchor_ = 0;                  // the first wanted
    // Shared with the jobs: the generation of the figures set, the figures being drawn and
    // the pictures finished and not yet taken.
    struct Finished {
        int generation, figNo;
        QImage picture;
    };
    mutable std::mutex mutex_;
    int generation_ = 0;
    std::set<int> drawing_;
    std::vector<Finished> finished_;
};

} // namespace curvista
