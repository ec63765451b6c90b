#include "data/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace curvista {
namespace {

// Runs one after the other on the same threads, with more pieces than threads, fewer, and none,
// on all of them, some or none but the caller's:
// every piece is worked on once, a failure of one is thrown by its run once every piece has
// ended, and the next run goes on as if it had not been.
TEST(WorkerThreadsTest, EveryPieceOnceAndTheFirstFailureAfterAll) {
    WorkerThreads workers(3);
    const struct {
        std::size_t pieces;
        std::size_t failing; // none if not below pieces
        std::size_t helpers; // threads that may join the caller's
    } runs[] = {{100, 100, 3}, {2, 2, 3}, {0, 0, 3},      {64, 5, 1},
                {64, 64, 0},   {1, 0, 2}, {1000, 1000, 3}};
    for (const auto& run : runs) {
        SCOPED_TRACE(testing::Message() << run.pieces << " pieces, failing " << run.failing);
        std::vector<std::atomic<int>> done(run.pieces);
        bool thrown = false;
        try {
            workers.Run(run.pieces, run.helpers, [&](std::size_t i) {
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
