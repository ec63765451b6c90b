#pragma once

#include "data/Messages.h"
#include "render/OutputFile.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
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

// What the export of one figure left: its messages, whether it was written whole, and its
// file, written and waiting to be put in place.
struct FinishedFigure {
    HeldMessages messages;
    bool written = false;
    WrittenFiles files;
};

// Finished figures, taken in figure order, whose files are put in place together: a sync costs
// about as much for one small file as for hundreds, and every file is synced before its name
// points to it. A figure's messages are shown once its file is in place, in figure order, and
// a file that could not be put in place adds its message there. Files are held a short while
// only (a few hundred, 64 MB or half a second), so they appear as the export goes on.
//
// A group's sync runs on a thread of its own while the export draws on and the group before is
// put in place: on a disk the sync is a wait, and the links of one directory are made one at a
// time whoever makes them.
class FiguresInPlace {
public:
    explicit FiguresInPlace(Messages& messages);
    ~FiguresInPlace();
    FiguresInPlace(const FiguresInPlace&) = delete;
    FiguresInPlace& operator=(const FiguresInPlace&) = delete;

    void Take(FinishedFigure figure);
    // Puts every figure taken in place. Returns whether every figure so far was written whole
    // and put in place.
    bool Finish();

private:
    struct Group {
        std::vector<FinishedFigure> figures;
        WrittenFiles files;
        std::vector<std::uint64_t> oneByOne; // from the sync
        bool synced = false;
    };

    // Hands what is held over to the sync as a group.
    void Close();
    // Puts the synced groups in place, the oldest first; with wait, every group.
    void PlaceSynced(bool wait);
    void Sync();

    Messages& messages_;
    std::vector<FinishedFigure> held_;
    std::size_t files_ = 0;
    std::int64_t bytes_ = 0;
    std::chrono::steady_clock::time_point since_;
    std::size_t mostFiles_;
    bool allWritten_ = true;

    std::deque<Group> groups_; // closed, the oldest first
    std::mutex mutex_;         // guards groups_' synced and oneByOne, stopping_
    std::condition_variable changed_;
    bool stopping_ = false;
    std::thread syncing_;
};

} // namespace curvista
