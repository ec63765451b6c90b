#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace curvista {

// Threads kept for work handed out again and again: Run(pieces, work) calls work(i) once for
// every i below pieces, on the threads and the caller's, each taking the next piece left as it
// is done with one, so that a slow thread holds up no more than its last piece. Starting
// threads for every run cost about a millisecond a run here.
class WorkerThreads {
public:
    // threads besides the caller's; fewer if the system gives no more.
    explicit WorkerThreads(std::size_t threads);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Returns when every piece has ended; the first failure of one is thrown then. At most
    // helpers of the threads join the caller's.
    void Run(std::size_t pieces, std::size_t helpers, const std::function<void(std::size_t)>& work);

private:
    void Serve(const std::stop_token& stop);
    void Take(const std::function<void(std::size_t)>& work, std::size_t pieces);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    // The run going on, while active_: no thread takes a piece outside one, and Run returns
    // only when no thread is still taking them.
    bool active_ = false;
    std::uint64_t round_ = 0;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t pieces_ = 0;
    std::atomic<std::size_t> next_ = 0;
    std::size_t ended_ = 0;
    std::size_t busy_ = 0;    // threads taking pieces now
    std::size_t joined_ = 0;  // threads that joined the run going on
    std::size_t helpers_ = 0; // how many may
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_; // last, so that they end before the rest goes
};

// The cores one of several works that may go on at once has (the long lines read and the long
// runs drawn by the figures of an export's jobs): all of them alone, a share of them beside
// other works, only its own thread's beside as many works as there are cores. Its threads are
// made for its first run that has cores to share, as many as it has then.
class SharedCores {
public:
    SharedCores();
    ~SharedCores();
    SharedCores(const SharedCores&) = delete;
    SharedCores& operator=(const SharedCores&) = delete;

    // The cores at most, and the cores it has now.
    std::size_t All() const { return all_; }
    std::size_t Cores() const;
    // Runs work(i) once for every i below pieces on cores of them (the caller's thread alone
    // with one), as WorkerThreads::Run does.
    void Run(std::size_t pieces, std::size_t cores, const std::function<void(std::size_t)>& work);

private:
    std::size_t all_;
    std::optional<WorkerThreads> workers_;
};

} // namespace curvista
