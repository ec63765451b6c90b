#pragma once

#include "data/Messages.h"
#include "render/OutputFile.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace curvista {

// A figure's messages, held until the figures before it have shown theirs.
class HeldMessages : public Messages {
public:
    void Warning(const std::string& text) override { held_.push_back({text, false}); }
    void DrawingWarning(const std::string& text) override { held_.push_back({text, true}); }

    // Shows them, and keeps them no longer.
    void PassOn(Messages& messages);

private:
    struct Held {
        std::string text;
        bool drawing;
    };
    std::vector<Held> held_;
};

// What the export of one figure left: its messages, whether it was written whole, its file,
// written and waiting to be put in place, and the failure that ends the export with it (a
// data-file error).
struct FinishedFigure {
    HeldMessages messages;
    bool written = false;
    WrittenFiles files;
    std::exception_ptr failure;
};

// The figures of an export in figure order, on their way from the job that takes one to its
// file in place and its messages shown: one bounded queue that every job works on.
//
// Jobs take the figures in order (Next) and hand each back drawn (Done), its file written and
// not in place. One thread syncs what the jobs have written (SyncUntilDone), many files at a
// time: a sync costs about as much for one small file as for hundreds, and while it waits the
// jobs draw on. The jobs then put the synced files in place, a figure's once
// every figure before it is drawn, and show each figure's messages once its file is in place,
// in figure order, with the message of a file that could not be put in place at its figure.
//
// Each figure taken and not yet in place holds its file open: at most mostAhead of them, so a
// job that is far ahead of a long figure waits before it takes more. Figures being drawn weigh
// at most mostWeight together, or the one figure that alone weighs more. A figure that failed
// ends the export after it: no figure is taken once it is done, and the figures after it are
// neither put in place nor heard from, as if they had not been drawn.
class FiguresInPlace {
public:
    FiguresInPlace(Messages& messages, std::vector<std::int64_t> weights, std::int64_t mostWeight,
                   std::size_t mostAhead);

    // The next figure for a job to draw (its place in the order); none when the job has no more
    // to do. Puts synced figures in place while there is none to take.
    std::optional<std::size_t> Next();
    void Done(std::size_t figure, FinishedFigure finished);
    // Syncs the files the jobs hand back as they come, until every file to be put in place is.
    void SyncUntilDone();
    // Ends the export at once with a failure that belongs to no figure: nothing more is taken,
    // synced or put in place.
    void Abort(std::exception_ptr failure) noexcept;

    // Once the jobs are done: whether every figure was written whole and put in place, and the
    // failure that ended the export (none when none did).
    bool AllWritten();
    std::exception_ptr Failure();

private:
    enum class Stage { Drawing, Written, Syncing, Synced, Placing, Placed };
    struct Figure {
        FinishedFigure finished;
        Stage stage = Stage::Drawing;
        std::vector<std::uint64_t> oneByOne; // file systems whose files are synced one by one
        std::vector<std::string> notPlaced;  // for each file, "" or why it is not in place
    };

    Figure& At(std::size_t figure) { return ring_[figure % ring_.size()]; }
    bool CanTake() const;
    bool CanPlace() const;
    bool SyncDue() const;
    // Whether the figures to be put in place are all known and drawn.
    bool Settled() const;
    // Whether no job has anything more to do.
    bool JobsDone() const;
    void ShowInOrder();
    // Wakes the jobs that wait when one of them has something to do.
    void WakeJobs();

    Messages& messages_;
    const std::vector<std::int64_t> weights_;
    const std::int64_t mostWeight_;
    std::vector<Figure> ring_; // the figures from shown_ to next_, each at its place modulo size

    std::mutex mutex_; // guards all that follows and the figures while they are in the ring
    std::condition_variable jobs_, syncer_;
    std::size_t next_ = 0;    // the next figure to take
    std::size_t cleared_ = 0; // the figures before it are drawn
    std::size_t toPlace_ = 0; // the next figure to put in place
    std::size_t shown_ = 0;   // the figures before it are in place and heard from
    std::size_t drawing_ = 0;
    std::int64_t weightDrawing_ = 0;
    std::size_t written_ = 0;                            // figures written and not yet syncing
    std::chrono::steady_clock::time_point firstWritten_; // the first of them
    int waiting_ = 0;                                    // jobs waiting for something to do
    bool stop_ = false;                                  // a figure failed: take no more
    bool failed_ = false; // the figure before cleared_ failed: the export ends with it
    bool aborted_ = false;
    bool allWritten_ = true;
    std::exception_ptr failure_, unexpected_;
};

} // namespace curvista
