#include "app/FiguresInPlace.h"

#include <sys/resource.h>

#include <algorithm>

namespace curvista {

namespace {

constexpr std::size_t kMostFiles = 256;
constexpr std::int64_t kMostBytes = std::int64_t{64} << 20;
constexpr std::chrono::milliseconds kLongest{500};

// Each held file keeps a descriptor open: a quarter of what the process may open.
std::size_t MostFilesHeld() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMostFiles;
    return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 1, kMostFiles);
}

} // namespace

void HeldMessages::PassOn(Messages& messages) {
    for (const Held& h : held_) {
        if (h.drawing)
            messages.DrawingWarning(h.text);
        else
            messages.Warning(h.text);
    }
    held_ = {};
}

FiguresInPlace::FiguresInPlace(Messages& messages)
    : messages_(messages), mostFiles_(MostFilesHeld()) {}

void FiguresInPlace::Take(FinishedFigure figure) {
    const auto now = std::chrono::steady_clock::now();
    if (held_.empty()) {
        if (figure.files.empty()) {
            // Nothing waits: its messages need not either.
            figure.messages.PassOn(messages_);
            allWritten_ = allWritten_ && figure.written;
            return;
        }
        since_ = now;
    }
    files_ += figure.files.size();
    for (const WrittenFile& file : figure.files)
        bytes_ += file.Bytes();
    held_.push_back(std::move(figure));
    if (files_ >= mostFiles_ || bytes_ >= kMostBytes || now - since_ >= kLongest) Finish();
}

bool FiguresInPlace::Finish() {
    WrittenFiles files;
    files.reserve(files_);
    for (FinishedFigure& figure : held_)
        for (WrittenFile& file : figure.files)
            files.push_back(std::move(file));
    const std::vector<std::string> failures = PutInPlaceTogether(files);
    std::size_t next = 0;
    for (FinishedFigure& figure : held_) {
        figure.messages.PassOn(messages_);
        bool placed = true;
        for (std::size_t i = 0; i < figure.files.size(); ++i, ++next) {
            if (failures[next].empty()) continue;
            messages_.Warning(failures[next]);
            placed = false;
        }
        allWritten_ = allWritten_ && figure.written && placed;
    }
    held_.clear();
    files_ = 0;
    bytes_ = 0;
    return allWritten_;
}

} // namespace curvista
