#include "app/FiguresInPlace.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;

std::string FileOf(const test::TempDir& dir, std::size_t figure) {
    return (dir.path() / ("FIGURE" + std::to_string(figure + 1) + ".HP")).string();
}

// Figure n's message "figure <n+1>", and its file unless it has none.
FinishedFigure Finished(const test::TempDir& dir, std::size_t n, bool withFile) {
    FinishedFigure done;
    done.messages.Warning("figure " + std::to_string(n + 1));
    done.written = true;
    if (withFile) {
        OutputFile file(FileOf(dir, n), {}, &done.files);
        file.Write("IN;");
        file.Commit();
    }
    return done;
}

// Records the messages; a figure's message must come once its file is in place.
class CheckedMessages : public test::RecordingMessages {
public:
    CheckedMessages(const test::TempDir& dir, std::function<bool(std::size_t)> hasFile)
        : dir_(dir), hasFile_(std::move(hasFile)) {}
    void Warning(const std::string& text) override {
        RecordingMessages::Warning(text);
        if (text.rfind("figure ", 0) != 0) return;
        const std::size_t n = std::stoul(text.substr(7)) - 1;
        if (hasFile_(n) && !fs::exists(FileOf(dir_, n))) misplaced.push_back(n);
        shown.store(warnings.size());
    }
    std::vector<std::size_t> misplaced; // figures heard from before their file was in place
    std::atomic<std::size_t> shown{0};

private:
    const test::TempDir& dir_;
    std::function<bool(std::size_t)> hasFile_;
};

// Jobs on threads of their own, the syncer on the caller's, as an export runs them; draw(n)
// makes figure n, and a failure it throws ends the export.
void RunExport(FiguresInPlace& queue, int jobs,
               const std::function<FinishedFigure(std::size_t)>& draw) {
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            try {
                while (const auto n = queue.Next())
                    queue.Done(*n, draw(*n));
            } catch (...) {
                queue.Abort(std::current_exception());
            }
        });
    queue.SyncUntilDone();
    for (std::thread& t : threads)
        t.join();
}

// Each figure's messages come once its file is in place, in figure order, with the message of a
// file that could not be put in place at its figure; a figure without a file waits for those
// before it.
TEST(FiguresInPlaceTest, MessagesComeInFigureOrderAsTheFilesAreInPlace) {
    test::TempDir dir;
    CheckedMessages shown(dir, [](std::size_t n) { return n != 1; });
    FiguresInPlace queue(shown, {1, 1, 1}, 10, 8);
    RunExport(queue, 1, [&](std::size_t n) {
        FinishedFigure done = Finished(dir, n, n != 1);
        // Something takes the third file's name while it waits.
        if (n == 2) fs::create_directory(FileOf(dir, 2));
        return done;
    });
    EXPECT_FALSE(queue.AllWritten());
    EXPECT_EQ(queue.Failure(), nullptr);
    ASSERT_EQ(shown.warnings.size(), 4u);
    EXPECT_EQ(shown.warnings[0], "figure 1");
    EXPECT_EQ(shown.warnings[1], "figure 2");
    EXPECT_EQ(shown.warnings[2], "figure 3");
    EXPECT_EQ(shown.warnings[3].rfind("Cannot write " + FileOf(dir, 2), 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(FileOf(dir, 0)));
    EXPECT_TRUE(shown.misplaced.empty());
}

// Many jobs finishing figures out of order, a long first figure among them: the messages still
// come in figure order, each once its file is in place, and no job runs more figures ahead of
// the last one heard from than may wait.
TEST(FiguresInPlaceTest, JobsFarAheadWaitAndTheOrderHolds) {
    test::TempDir dir;
    const std::size_t count = 1000, ahead = 16;
    const auto hasFile = [](std::size_t n) { return n % 7 != 6; };
    CheckedMessages shown(dir, hasFile);
    FiguresInPlace queue(shown, std::vector<std::int64_t>(count, 1), 100, ahead);
    std::atomic<std::size_t> farthest{0};
    RunExport(queue, 8, [&](std::size_t n) {
        const std::size_t ahead = n - std::min(n, shown.shown.load());
        std::size_t seen = farthest.load();
        while (ahead > seen && !farthest.compare_exchange_weak(seen, ahead)) {
        }
        if (n == 0 || n % 97 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Finished(dir, n, hasFile(n));
    });
    EXPECT_TRUE(queue.AllWritten());
    std::vector<std::string> expected;
    for (std::size_t n = 0; n < count; ++n)
        expected.push_back("figure " + std::to_string(n + 1));
    EXPECT_EQ(shown.warnings, expected);
    EXPECT_TRUE(shown.misplaced.empty());
    EXPECT_LT(farthest.load(), ahead);
    EXPECT_EQ(test::FileNames(dir.path()).size(), count - count / 7);
}

// A figure that fails ends the export after it, however far the other jobs got: the figures
// before it and itself are in place and heard from, those after it neither, and nothing of
// theirs is left once the queue is gone.
TEST(FiguresInPlaceTest, AFailureEndsTheExportAfterItsFigure) {
    test::TempDir dir;
    CheckedMessages shown(dir, [](std::size_t) { return true; });
    const std::size_t failing = 4;
    {
        FiguresInPlace queue(shown, std::vector<std::int64_t>(40, 1), 100, 16);
        RunExport(queue, 4, [&](std::size_t n) {
            if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            FinishedFigure done = Finished(dir, n, true);
            if (n == failing) done.failure = std::make_exception_ptr(std::runtime_error("bad"));
            return done;
        });
        ASSERT_NE(queue.Failure(), nullptr);
        EXPECT_THROW(std::rethrow_exception(queue.Failure()), std::runtime_error);
    }
    EXPECT_EQ(shown.warnings, (std::vector<std::string>{"figure 1", "figure 2", "figure 3",
                                                        "figure 4", "figure 5"}));
    EXPECT_EQ(test::FileNames(dir.path()),
              (std::vector<std::string>{"FIGURE1.HP", "FIGURE2.HP", "FIGURE3.HP", "FIGURE4.HP",
                                        "FIGURE5.HP"}));
}

// A failure outside any figure's drawing ends the export at once: no job waits for the figure
// it left, and what was heard from is the figures before it, in order.
TEST(FiguresInPlaceTest, AFailureOnAJobsThreadEndsTheExportAtOnce) {
    test::TempDir dir;
    CheckedMessages shown(dir, [](std::size_t) { return true; });
    FiguresInPlace queue(shown, std::vector<std::int64_t>(200, 1), 100, 16);
    RunExport(queue, 4, [&](std::size_t n) {
        if (n == 50) throw std::bad_alloc();
        return Finished(dir, n, true);
    });
    EXPECT_THROW(std::rethrow_exception(queue.Failure()), std::bad_alloc);
    ASSERT_LE(shown.warnings.size(), 50u);
    for (std::size_t n = 0; n < shown.warnings.size(); ++n)
        EXPECT_EQ(shown.warnings[n], "figure " + std::to_string(n + 1));
    EXPECT_TRUE(shown.misplaced.empty());
}

} // namespace
} // namespace curvista
