#pragma once

#include "data/Messages.h"
#include "render/OutputFile.h"

#include <chrono>
#include <cstdint>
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
class FiguresInPlace {
public:
    explicit FiguresInPlace(Messages& messages);
    FiguresInPlace(const FiguresInPlace&) = delete;
    FiguresInPlace& operator=(const FiguresInPlace&) = delete;

    void Take(FinishedFigure figure);
    // Puts every figure taken in place. Returns whether every figure so far was written whole
    // and put in place.
    bool Finish();

private:
    Messages& messages_;
    std::vector<FinishedFigure> held_;
    std::size_t files_ = 0;
    std::int64_t bytes_ = 0;
    std::chrono::steady_clock::time_point since_;
    std::size_t mostFiles_;
    bool allWritten_ = true;
};

} // namespace curvista
