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

// Without Finish (a failure on the way) nothing more is put in place; the sync under way ends
// first.
FiguresInPlace::~FiguresInPlace() {
    if (!syncing_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    syncing_.join();
}

void FiguresInPlace::Take(FinishedFigure figure) {
    const auto now = std::chrono::steady_clock::now();
    PlaceSynced(false);
    if (held_.empty()) {
        if (figure.files.empty() && groups_.empty()) {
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
    if (files_ >= mostFiles_ || bytes_ >= kMostBytes || now - since_ >= kLongest) Close();
}

void FiguresInPlace::Close() {
    if (held_.empty()) return;
    Group group;
    group.files.reserve(files_);
    for (FinishedFigure& figure : held_)
        for (WrittenFile& file : figure.files)
            group.files.push_back(std::move(file));
    group.figures = std::move(held_);
    held_.clear();
    files_ = 0;
    bytes_ = 0;
    {
        const std::lock_guard lock(mutex_);
        groups_.push_back(std::move(group));
        changed_.notify_all();
    }
    if (!syncing_.joinable()) syncing_ = std::thread([this] { Sync(); });
}

void FiguresInPlace::Sync() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        // Groups are synced in the order they were closed.
        Group* group = nullptr;
        for (Group& g : groups_)
            if (!g.synced) {
                group = &g;
                break;
            }
        if (!group) {
            changed_.wait(lock);
            continue;
        }
        lock.unlock();
        // The group's files stay where they are until it is marked synced.
        std::vector<std::uint64_t> oneByOne = SyncTogether(group->files);
        lock.lock();
        group->oneByOne = std::move(oneByOne);
        group->synced = true;
        changed_.notify_all();
    }
}

void FiguresInPlace::PlaceSynced(bool wait) {
    for (;;) {
        std::unique_lock lock(mutex_);
        if (groups_.empty()) return;
        if (!groups_.front().synced) {
            if (!wait) return;
            changed_.wait(lock, [&] { return groups_.front().synced; });
        }
        Group group = std::move(groups_.front());
        groups_.pop_front();
        lock.unlock();
        const std::vector<std::string> failures = PutSyncedInPlace(group.files, group.oneByOne);
        std::size_t next = 0;
        for (FinishedFigure& figure : group.figures) {
            figure.messages.PassOn(messages_);
            bool placed = true;
            for (std::size_t i = 0; i < figure.files.size(); ++i, ++next) {
                if (failures[next].empty()) continue;
                messages_.Warning(failures[next]);
                placed = false;
            }
            allWritten_ = allWritten_ && figure.written && placed;
        }
    }
}

bool FiguresInPlace::Finish() {
    Close();
    PlaceSynced(true);
    return allWritten_;
}

} // namespace curvista
