#include "render/BlockThread.h"

namespace curvista {

BlockThread::BlockThread(Work work) : work_(std::move(work)) {}

BlockThread::~BlockThread() {
    Stop();
}

void BlockThread::Take(std::string& block) {
    if (!thread_.joinable()) {
        if (!held_) {
            waiting_.swap(block);
            block.clear();
            held_ = true;
            return;
        }
        thread_ = std::thread([this] { Run(); });
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !held_ || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    waiting_.swap(block);
    block.clear();
    held_ = true;
    changed_.notify_all();
}

void BlockThread::Take(std::string_view bytes) {
    copy_.assign(bytes);
    Take(copy_);
}

void BlockThread::Finish() {
    Stop();
    if (failure_) std::rethrow_exception(failure_);
    if (held_) work_(waiting_);
    held_ = false;
}

void BlockThread::Run() {
    std::string block;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return held_ || stopping_; });
            if (!held_) return;
            block.swap(waiting_);
            held_ = false;
            changed_.notify_all();
        }
        try {
            work_(block);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            changed_.notify_all();
            return;
        }
    }
}

void BlockThread::Stop() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    thread_.join();
}

} // namespace curvista
