/*
 * Queues blocks of bytes from the calling thread and hands them in order to work_ on a second
 * thread. Take fills waiting_ and Run empties it, both under mutex_ and signalling through
 * changed_. Strings already worked on travel back through spent_ for their capacity. An exception
 * from work_ is stored in failure_ and rethrown in the caller.
 */
#include "render/BlockThread.h"

namespace curvista {

namespace {
// Spent blocks kept for their room.
constexpr std::size_t kSpent = 4;
} // namespace

BlockThread::BlockThread(Work work, std::size_t ahead) : work_(std::move(work)), ahead_(ahead) {}

BlockThread::~BlockThread() {
    // Without a Finish the work is given up: what still waits is dropped.
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear();
        waitingBytes_ = 0;
    }
    Stop();
}

void BlockThread::Take(std::string& block) {
    if (!thread_.joinable()) {
        if (waiting_.empty()) {
            waitingBytes_ += block.size();
            waiting_.push_back(std::move(block));
            block = std::string();
            return;
        }
        thread_ = std::thread([this] { Run(); });
    }
    std::unique_lock lock(mutex_);
    // An empty queue admits a block of any size, so one larger than ahead_ cannot wait forever.
    // With ahead_ 100 and 80 bytes waiting, a block of 30 waits until Run takes one out.
    changed_.wait(lock, [&] {
        return waiting_.empty() || waitingBytes_ + block.size() <= ahead_ || failure_;
    });
    if (failure_) std::rethrow_exception(failure_);
    waitingBytes_ += block.size();
    waiting_.push_back(std::move(block));
    block = std::string();
    if (!spent_.empty()) {
        block.swap(spent_.back());
        spent_.pop_back();
        block.clear();
    }
    changed_.notify_all();
}

void BlockThread::Take(std::string_view bytes) {
    copy_.assign(bytes);
    Take(copy_);
}

void BlockThread::Finish() {
    Stop();
    if (failure_) std::rethrow_exception(failure_);
    // Without a failure, a block is left here only if the thread never started.
    for (const std::string& block : waiting_)
        work_(block);
    waiting_.clear();
}

void BlockThread::Run() {
    std::string block;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (!block.empty() && spent_.size() < kSpent) spent_.push_back(std::move(block));
            changed_.wait(lock, [&] { return !waiting_.empty() || stopping_; });
            // Empty here means stopping_ is set: blocks queued before Stop are still worked on.
            if (waiting_.empty()) return;
            block = std::move(waiting_.front());
            waiting_.pop_front();
            waitingBytes_ -= block.size();
            changed_.notify_all();
        }
        try {
            // Runs unlocked, so that the caller can queue more meanwhile.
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
