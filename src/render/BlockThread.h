#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace curvista {

// Work on blocks of bytes done on a thread of its own, behind the caller that makes them: while
// the thread works on a block, the caller makes the next ones, and the blocks are worked on one
// at a time in the order taken. The first block is only held, and a second one starts the
// thread, so that small work never starts it. A failure of the work reaches the caller at its
// next block or at Finish.
class BlockThread {
public:
    using Work = std::function<void(std::string_view block)>;

    // Blocks of up to ahead bytes in all may wait for the thread (at least one block).
    BlockThread(Work work, std::size_t ahead);
    // Lets the thread end the block it works on; the blocks still waiting are dropped.
    ~BlockThread();
    BlockThread(const BlockThread&) = delete;
    BlockThread& operator=(const BlockThread&) = delete;

    // Takes the block, waiting while the blocks before it fill what may wait; block is left
    // empty, with the room of a block worked on before, if there is one.
    void Take(std::string& block);
    // The same for a copy of bytes.
    void Take(std::string_view bytes);
    // Works on what is left, waits for the thread and throws its failure. Nothing is taken after.
    void Finish();

private:
    void Run();
    void Stop();

    Work work_;
    std::size_t ahead_;
    std::thread thread_;
    std::mutex mutex_; // guards what follows once the thread runs
    std::condition_variable changed_;
    std::deque<std::string> waiting_; // the blocks to work on, in order
    std::size_t waitingBytes_ = 0;
    std::vector<std::string> spent_; // blocks worked on, for the room they have
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::string copy_; // the caller's, for copies
};

} // namespace curvista
