#include "data/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace curvista {
namespace {

// Runs one after the other on the same threads, with more pieces than threads, fewer, and none:
// every piece is worked on once, a failure of one is thrown by its run once every piece has
// ended, and the next run goes on as if it had not been.
TEST(WorkerThreadsTest, EveryPieceOnceAndTheFirstFailureAfterAll) {
    WorkerThreads workers(3);
    const struct {
        std::size_t pieces;
        std::size_t failing; // none if not below pieces
    } runs[] = {{100, 100}, {2, 2}, {0, 0}, {64, 5}, {64, 64}, {1, 0}, {1000, 1000}};
    for (const auto& run : runs) {
        SCOPED_TRACE(testing::Message() << run.pieces << " pieces, failing " << run.failing);
        std::vector<std::atomic<int>> done(run.pieces);
        bool thrown = false;
        try {
            workers.Run(run.pieces, [&](std::size_t i) {
                ++done[i];
                if (i == run.failing) throw std::runtime_error("piece failed");
                std::this_thread::yield();
            });
        } catch (const std::runtime_error& e) {
            thrown = true;
            EXPECT_STREQ(e.what(), "piece failed");
        }
        EXPECT_EQ(thrown, run.failing < run.pieces);
        for (std::size_t i = 0; i < run.pieces; ++i)
            EXPECT_EQ(done[i].load(), 1) << i;
    }
}

} // namespace
} // namespace curvista
