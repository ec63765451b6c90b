#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace curvista {

// Work on blocks of bytes done on a thread of its own, one block behind the caller that makes
// them: while the thread works on a block, the caller makes the next, and the blocks are worked
// on one at a time in the order taken. The first block is only held, and a second one starts
// the thread, so that small work never starts it. A failure of the work reaches the caller at
// its next block or at Finish.
class BlockThread {
public:
    using Work = std::function<void(std::string_view block)>;

    explicit BlockThread(Work work);
    // Lets the thread end what it holds.
    ~BlockThread();
    BlockThread(const BlockThread&) = delete;
    BlockThread& operator=(const BlockThread&) = delete;

    // Takes the block, waiting while the one before is still waiting; block is left empty, with
    // the room of a block worked on before, if there is one.
    void Take(std::string& block);
    // The same for a copy of bytes.
    void Take(std::string_view bytes);
    // Works on what is left, waits for the thread and throws its failure. Nothing is taken after.
    void Finish();

private:
    void Run();
    void Stop();

    Work work_;
    std::thread thread_;
    std::mutex mutex_; // guards what follows once the thread runs
    std::condition_variable changed_;
    // The next block to work on; once the thread took it, the block it worked on before.
    std::string waiting_;
    std::string copy_; // the caller's, for copies
    bool held_ = false, stopping_ = false;
    std::exception_ptr failure_;
};

} // namespace curvista
