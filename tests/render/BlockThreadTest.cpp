#include "render/BlockThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace curvista {
namespace {

// Blocks taken either way are worked on in the order taken, each once, whether one or many may
// wait, and a block taken alone on the caller's own thread.
TEST(BlockThreadTest, BlocksAreWorkedOnInOrder) {
    for (const std::size_t ahead : {0, 100})
        for (const int blocks : {1, 2, 300}) {
            SCOPED_TRACE(std::to_string(blocks) + " blocks, " + std::to_string(ahead) +
                         " bytes ahead");
            std::vector<std::string> worked;
            std::vector<std::thread::id> threads;
            BlockThread thread(
                [&](std::string_view block) {
                    worked.emplace_back(block);
                    threads.push_back(std::this_thread::get_id());
                },
                ahead);
            std::vector<std::string> taken;
            std::string block;
            for (int b = 0; b < blocks; ++b) {
                taken.push_back(std::string(static_cast<std::size_t>(b % 7 + 1), 'a') +
                                std::to_string(b));
                if (b % 2 == 0) {
                    block += taken.back();
                    thread.Take(block);
                    EXPECT_TRUE(block.empty());
                } else {
                    thread.Take(std::string_view(taken.back()));
                }
            }
            thread.Finish();
            EXPECT_EQ(worked, taken);
            if (blocks == 1) {
                EXPECT_EQ(threads[0], std::this_thread::get_id());
            }
        }
}

// A failure of the work reaches the caller at a later block or at the end, and no block after
// the one that failed is worked on.
TEST(BlockThreadTest, AFailureReachesTheCaller) {
    for (const int failing : {0, 1, 5}) {
        SCOPED_TRACE(failing);
        int worked = 0;
        BlockThread thread(
            [&](std::string_view block) {
                if (block == std::to_string(failing)) throw std::runtime_error("failed");
                ++worked;
            },
            4);
        std::string message;
        try {
            for (int b = 0; b < 10; ++b)
                thread.Take(std::string_view(std::to_string(b)));
            thread.Finish();
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "failed");
        EXPECT_EQ(worked, failing);
    }
}

} // namespace
} // namespace curvista
