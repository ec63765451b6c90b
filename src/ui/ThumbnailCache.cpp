#include "ui/ThumbnailCache.h"

#include "data/Errors.h"
#include "plot/FigureJobs.h"
#include "ui/FigurePicture.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

namespace curvista {

namespace {

// The figure as the paper shows it, in its colours; a null picture when it cannot be drawn. Its
// warnings are the page window's to show, when the figure is opened.
QImage DrawThumbnail(const Program& program, int figNo, Paper paper, int pixelsAcross) {
    Unheard messages;
    try {
        PreparedFigure prepared;
        if (!LoadFigureForDrawing(program.data, figNo, prepared, messages, false)) return {};
        FigureInView view = ViewOf(figNo, prepared);
        view.quickColumns = pixelsAcross;
        return FigureImage(program, view, paper, pixelsAcross, messages);
    } catch (const DataFileError&) {
        return {};
    }
}

} // namespace

ThumbnailCache::ThumbnailCache(QObject* parent) : QObject(parent) {
    // A few jobs: the first screen waits mostly on its largest figure's load, which is one
    // job's, and more jobs take the cores the window's thread and Qt's pool of raster fills
    // paint with (bench/README.md); so too only a few figures are loaded at once.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kJobs));
}

ThumbnailCache::~ThumbnailCache() {
    pool_.clear();
    pool_.waitForDone();
}

void ThumbnailCache::Reset(std::shared_ptr<const Program> program, Paper paper, int pixelsAcross,
                           double ratio) {
    pool_.clear();
    {
        const std::lock_guard lock(mutex_);
        ++generation_;
        drawing_.clear();
        finished_.clear();
    }
    queued_.clear();
    pictures_.clear();
    rank_.clear();
    program_ = std::move(program);
    paper_ = paper;
    pixelsAcross_ = pixelsAcross;
    ratio_ = ratio;
}

const QImage* ThumbnailCache::Picture(int figNo) const {
    const auto found = pictures_.find(figNo);
    return found == pictures_.end() ? nullptr : &found->second;
}

bool ThumbnailCache::busy() const {
    return !queued_.empty();
}

void ThumbnailCache::Want(const std::vector<int>& figures) {
    if (!program_) return;
    // What is queued and not yet started waits for figures no longer wanted first.
    pool_.clear();
    {
        // The jobs take what they are given under the lock they start with, so it is held
        // while they are made.
        const std::lock_guard lock(mutex_);
        queued_ = drawing_;
        for (const int figNo : figures) {
            if (pictures_.contains(figNo) || queued_.contains(figNo)) continue;
            queued_.insert(figNo);
            pool_.start([this, generation = generation_, figNo, program = program_, paper = paper_,
                         pixels = pixelsAcross_, ratio = ratio_] {
                {
                    const std::lock_guard lock(mutex_);
                    if (generation != generation_) return;
                    drawing_.insert(figNo);
                }
                QImage picture = DrawThumbnail(*program, figNo, paper, pixels);
                picture.setDevicePixelRatio(ratio);
                {
                    const std::lock_guard lock(mutex_);
                    finished_.push_back({generation, figNo, std::move(picture)});
                }
                QMetaObject::invokeMethod(this, &ThumbnailCache::TakeFinished,
                                          Qt::QueuedConnection);
            });
        }
    }
    rank_.clear();
    for (std::size_t i = figures.size(); i-- > 0;)
        rank_[figures[i]] = i;
    anchor_ = figures.empty() ? 0 : figures.front();
    Trim();
}

void ThumbnailCache::Trim() {
    // Kept: the wanted pictures and kMargin more, those wanted sooner first, then those
    // nearest the first wanted.
    const std::size_t keep = rank_.size() + kMargin;
    if (pictures_.size() <= keep) return;
    const auto order = [&](int figNo) {
        const auto at = rank_.find(figNo);
        return at != rank_.end()
                   ? at->second
                   : rank_.size() + static_cast<std::size_t>(std::abs(figNo - anchor_));
    };
    std::vector<int> figures;
    figures.reserve(pictures_.size());
    for (const auto& [figNo, picture] : pictures_)
        figures.push_back(figNo);
    std::stable_sort(figures.begin(), figures.end(),
                     [&](int a, int b) { return order(a) < order(b); });
    for (std::size_t i = keep; i < figures.size(); ++i)
        pictures_.erase(figures[i]);
}

void ThumbnailCache::TakeFinished() {
    std::vector<Finished> finished;
    {
        const std::lock_guard lock(mutex_);
        finished.swap(finished_);
        // Those of an earlier setting are dropped.
        std::erase_if(finished, [&](const Finished& f) { return f.generation != generation_; });
        for (const Finished& f : finished)
            drawing_.erase(f.figNo);
    }
    for (Finished& f : finished) {
        queued_.erase(f.figNo);
        pictures_[f.figNo] = std::move(f.picture);
    }
    Trim();
    for (const Finished& f : finished)
        if (pictures_.contains(f.figNo)) emit Drawn(f.figNo);
}

} // namespace curvista
