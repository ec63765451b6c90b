/*
 * Carries each figure through a ring of slots, from Drawing to Placed, under four counters that
 * only grow and keep shown_ <= toPlace_ <= cleared_ <= next_. Job threads loop over Next and Done
 * while one more thread runs SyncUntilDone. They share one mutex, which is let go while files are
 * synced or put in place, so drawing goes on meanwhile. A slot is used again only after
 * ShowInOrder has emptied it.
 */
#include "app/FiguresInPlace.h"

#include <algorithm>

namespace curvista {

void HeldMessages::PassOn(Messages& messages) {
    for (const Held& h : held_) {
        if (h.drawing)
            messages.DrawingWarning(h.text);
        else
            messages.Warning(h.text);
    }
    held_ = {};
}

// weights_ is declared before ring_, so its size is known here after the move. At least one slot
// keeps the modulo in At from dividing by zero.
FiguresInPlace::FiguresInPlace(Messages& messages, std::vector<std::int64_t> weights,
                               std::int64_t mostWeight, std::size_t mostAhead)
    : messages_(messages), weights_(std::move(weights)), mostWeight_(mostWeight),
      ring_(std::max<std::size_t>(1, std::min(mostAhead, weights_.size()))) {}

bool FiguresInPlace::CanTake() const {
    // A slot is free once the figure ring_.size() places earlier has been shown: with 4 slots and
    // shown_ at 2, figures 2 to 5 may be under way and 6 waits. With nothing being drawn the
    // weight is not tested, or a figure heavier than mostWeight_ would wait for ever.
    return !stop_ && next_ < weights_.size() && next_ < shown_ + ring_.size() &&
           (drawing_ == 0 || weightDrawing_ + weights_[next_] <= mostWeight_);
}

bool FiguresInPlace::Settled() const {
    // After a failure cleared_ stays just past the failed figure, so later ones need not be waited
    // for.
    return failed_ || (cleared_ == next_ && next_ == weights_.size());
}

bool FiguresInPlace::CanPlace() const {
    return toPlace_ < cleared_ && ring_[toPlace_ % ring_.size()].stage == Stage::Synced;
}

bool FiguresInPlace::JobsDone() const {
    return Settled() && toPlace_ == cleared_;
}

void FiguresInPlace::WakeJobs() {
    if (waiting_ > 0 && (CanPlace() || CanTake() || JobsDone())) jobs_.notify_all();
}

std::optional<std::size_t> FiguresInPlace::Next() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (aborted_) return std::nullopt;
        // Figures are put in place in order, each by the job that comes by first.
        if (CanPlace()) {
            // toPlace_ moves on before the lock is let go, so no other job takes this figure. The
            // reference stays good, as shown_ cannot pass a figure that is still Placing.
            Figure& figure = At(toPlace_++);
            figure.stage = Stage::Placing;
            lock.unlock();
            std::vector<std::string> notPlaced =
                PutSyncedInPlace(figure.finished.files, figure.oneByOne);
            lock.lock();
            figure.notPlaced = std::move(notPlaced);
            figure.stage = Stage::Placed;
            ShowInOrder();
            continue;
        }
        if (CanTake()) {
            const std::size_t taken = next_++;
            At(taken).stage = Stage::Drawing;
            ++drawing_;
            weightDrawing_ += weights_[taken];
            // Nothing more to take: what is written waits for no more.
            if (!CanTake()) syncer_.notify_one();
            return taken;
        }
        if (JobsDone()) return std::nullopt;
        ++waiting_;
        jobs_.wait(lock);
        --waiting_;
    }
}

void FiguresInPlace::Done(std::size_t taken, FinishedFigure finished) {
    const std::lock_guard lock(mutex_);
    Figure& figure = At(taken);
    figure.finished = std::move(finished);
    figure.stage = Stage::Written;
    --drawing_;
    weightDrawing_ -= weights_[taken];
    if (written_++ == 0) firstWritten_ = std::chrono::steady_clock::now();
    stop_ = stop_ || figure.finished.failure;
    // cleared_ passes the figures that are drawn without a gap and stops after the first failure.
    // With figure 0 still drawing and 1 and 2 written it stays at 0; when 0 is done it goes to 3.
    while (!failed_ && cleared_ < next_ && At(cleared_).stage != Stage::Drawing)
        failed_ = At(cleared_++).finished.failure != nullptr;
    // The first written figure starts the half-second clock, so the syncer must be woken to change
    // from its open wait to the timed one.
    if (written_ == 1 || SyncDue()) syncer_.notify_one();
    WakeJobs();
}

// Each sync also holds up the jobs' new files a moment: a sync waits for half the figures that
// may wait, for as many as can come before no job can take a figure, or half a second.
bool FiguresInPlace::SyncDue() const {
    return written_ >= ring_.size() / 2 || !CanTake() || Settled();
}

void FiguresInPlace::SyncUntilDone() {
    constexpr std::chrono::milliseconds kLongest{500};
    std::unique_lock lock(mutex_);
    for (;;) {
        if (aborted_ || (written_ == 0 && Settled())) return;
        if (written_ == 0) {
            syncer_.wait(lock);
            continue;
        }
        if (!SyncDue() && std::chrono::steady_clock::now() < firstWritten_ + kLongest) {
            syncer_.wait_until(lock, firstWritten_ + kLongest);
            continue;
        }
        std::vector<Figure*> batch;
        std::vector<const WrittenFile*> files;
        for (std::size_t f = toPlace_; f < next_; ++f) {
            Figure& figure = At(f);
            if (figure.stage != Stage::Written) continue;
            figure.stage = Stage::Syncing;
            batch.push_back(&figure);
            for (const WrittenFile& file : figure.finished.files)
                files.push_back(&file);
        }
        // Set to zero under the lock: figures handed back during the sync count toward the next
        // one.
        written_ = 0;
        // The last file, or the only one, is synced by itself: a file system's sync also waits
        // for other programs' data.
        const bool alone = files.size() == 1 && drawing_ == 0 && !CanTake();
        lock.unlock();
        const std::vector<std::uint64_t> oneByOne =
            alone ? std::vector<std::uint64_t>{files.front()->Device()} : SyncTogether(files);
        lock.lock();
        for (Figure* figure : batch) {
            figure->oneByOne = oneByOne;
            figure->stage = Stage::Synced;
        }
        WakeJobs();
    }
}

void FiguresInPlace::ShowInOrder() {
    while (shown_ < toPlace_ && At(shown_).stage == Stage::Placed) {
        Figure& figure = At(shown_++);
        figure.finished.messages.PassOn(messages_);
        bool placed = true;
        for (const std::string& why : figure.notPlaced) {
            if (why.empty()) continue;
            messages_.Warning(why);
            placed = false;
        }
        allWritten_ = allWritten_ && figure.finished.written && placed;
        if (figure.finished.failure) failure_ = figure.finished.failure;
        figure = Figure{};
    }
    WakeJobs();
}

bool FiguresInPlace::AllWritten() {
    const std::lock_guard lock(mutex_);
    return allWritten_;
}

std::exception_ptr FiguresInPlace::Failure() {
    const std::lock_guard lock(mutex_);
    return unexpected_ ? unexpected_ : failure_;
}

void FiguresInPlace::Abort(std::exception_ptr failure) noexcept {
    const std::lock_guard lock(mutex_);
    // The first unexpected failure is kept; later ones may only follow from it.
    if (!unexpected_) unexpected_ = std::move(failure);
    aborted_ = true;
    syncer_.notify_all();
    jobs_.notify_all();
}

} // namespace curvista
