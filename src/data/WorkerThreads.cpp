/*
 * Hands numbered pieces of work to kept threads and divides the cores among the works alive at
 * once. A run is published under the mutex; the caller and the helpers that wake then draw piece
 * numbers from one atomic counter until none is left. The caller leaves only when every piece has
 * ended and no helper is still drawing, and then rethrows the first failure.
 */
#include "data/WorkerThreads.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace curvista {

WorkerThreads::WorkerThreads(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
        } catch (const std::system_error&) {
            break; // the caller's thread takes the pieces the others would have
        }
    }
}

// All are asked to stop before the first is joined, so their waits end side by side; the joins
// come as threads_ is destroyed.
WorkerThreads::~WorkerThreads() {
    for (std::jthread& thread : threads_)
        thread.request_stop();
}

void WorkerThreads::Run(std::size_t pieces, std::size_t helpers,
                        const std::function<void(std::size_t)>& work) {
    {
        const std::lock_guard lock(mutex_);
        work_ = &work;
        pieces_ = pieces;
        helpers_ = helpers;
        joined_ = 0;
        next_ = 0;
        ended_ = 0;
        failure_ = nullptr;
        active_ = true;
        ++round_;
    }
    wake_.notify_all();
    Take(work, pieces);
    std::exception_ptr failure;
    {
        std::unique_lock lock(mutex_);
        // Ended pieces alone are not enough: a helper may still be about to draw from next_, and
        // once another run set that to 0 it would call this run's work again.
        done_.wait(lock, [&] { return ended_ == pieces_ && busy_ == 0; });
        active_ = false;
        failure = std::exchange(failure_, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

void WorkerThreads::Serve(const std::stop_token& stop) {
    std::uint64_t seen = 0;
    for (;;) {
        std::unique_lock lock(mutex_);
        if (!wake_.wait(lock, stop,
                        [&] { return active_ && round_ != seen && joined_ < helpers_; }))
            return;
        // Keeps this thread from joining the same round twice.
        seen = round_;
        ++joined_;
        ++busy_;
        const std::function<void(std::size_t)>& work = *work_;
        const std::size_t pieces = pieces_;
        lock.unlock();
        Take(work, pieces);
        lock.lock();
        if (--busy_ == 0) done_.notify_all();
    }
}

void WorkerThreads::Take(const std::function<void(std::size_t)>& work, std::size_t pieces) {
    for (std::size_t i = next_++; i < pieces; i = next_++) {
        std::exception_ptr failure;
        try {
            work(i);
        } catch (...) {
            failure = std::current_exception();
        }
        // A piece that threw counts as ended too, or Run would wait forever.
        const std::lock_guard lock(mutex_);
        if (failure && !failure_) failure_ = failure;
        if (++ended_ == pieces) done_.notify_all();
    }
}

namespace {

// How many works share the cores now.
std::atomic<std::size_t> sharing = 0;

} // namespace

// hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
SharedCores::SharedCores()
    : all_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 64)) {
    ++sharing;
}

SharedCores::~SharedCores() {
    --sharing;
}

// With 8 cores, 3 works get 2 each; 16 works would get 0, raised to 1.
std::size_t SharedCores::Cores() const {
    return std::max<std::size_t>(all_ / std::max<std::size_t>(sharing, 1), 1);
}

void SharedCores::Run(std::size_t pieces, std::size_t cores,
                      const std::function<void(std::size_t)>& work) {
    if (pieces == 1 || cores <= 1) {
        for (std::size_t i = 0; i < pieces; ++i)
            work(i);
        return;
    }
    // As many threads as the first run that shares them has cores: beside other works, no
    // more are started than they may use.
    if (!workers_) workers_.emplace(cores - 1);
    workers_->Run(pieces, cores - 1, work);
}

} // namespace curvista
