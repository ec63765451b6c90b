#include "app/FiguresInPlace.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;

// Each figure's messages come once its file is in place, in figure order, with the message of a
// file that could not be put in place at its figure; a figure without a file waits for those
// before it.
TEST(FiguresInPlaceTest, MessagesComeInFigureOrderAsTheFilesAreInPlace) {
    test::TempDir dir;
    test::RecordingMessages shown;
    FiguresInPlace placed(shown);
    const auto figure = [&](int n, bool withFile) {
        FinishedFigure done;
        done.messages.Warning("figure " + std::to_string(n));
        done.written = true;
        if (withFile) {
            OutputFile file((dir.path() / ("FIGURE" + std::to_string(n) + ".HP")).string(), {},
                            &done.files);
            file.Write("IN;");
            file.Commit();
        }
        return done;
    };
    placed.Take(figure(1, true));
    placed.Take(figure(2, false));
    placed.Take(figure(3, true));
    EXPECT_TRUE(shown.warnings.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "FIGURE1.HP"));
    fs::create_directory(dir.path() / "FIGURE3.HP");
    EXPECT_FALSE(placed.Finish());
    ASSERT_EQ(shown.warnings.size(), 4u);
    EXPECT_EQ(shown.warnings[0], "figure 1");
    EXPECT_EQ(shown.warnings[1], "figure 2");
    EXPECT_EQ(shown.warnings[2], "figure 3");
    EXPECT_EQ(shown.warnings[3].rfind("Cannot write " + (dir.path() / "FIGURE3.HP").string(), 0),
              0u);
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "FIGURE1.HP"));

    // Nothing held: a figure's messages are shown at once.
    placed.Take(figure(4, false));
    EXPECT_EQ(shown.warnings.size(), 5u);
}

// Many figures are put in place group by group, each group synced while the next fills; the
// messages still come in figure order, those of figures without a file among them.
TEST(FiguresInPlaceTest, GroupAfterGroupKeepsTheFigureOrder) {
    test::TempDir dir;
    test::RecordingMessages shown;
    std::vector<std::string> expected;
    {
        FiguresInPlace placed(shown);
        std::size_t checked = 0;
        for (int n = 1; n <= 1000; ++n) {
            FinishedFigure done;
            done.messages.Warning("figure " + std::to_string(n));
            expected.push_back("figure " + std::to_string(n));
            done.written = true;
            if (n % 7 != 0) {
                OutputFile file((dir.path() / ("FIGURE" + std::to_string(n) + ".HP")).string(), {},
                                &done.files);
                file.Write("IN;");
                file.Commit();
            }
            placed.Take(std::move(done));
            // What is shown is always a beginning of the figures, with its files in place.
            for (std::size_t k = checked; k < shown.warnings.size(); ++k, ++checked) {
                ASSERT_EQ(shown.warnings[k], expected[k]);
                const int m = static_cast<int>(k) + 1;
                if (m % 7 != 0) {
                    ASSERT_TRUE(fs::exists(dir.path() / ("FIGURE" + std::to_string(m) + ".HP")));
                }
            }
        }
        EXPECT_TRUE(placed.Finish());
    }
    EXPECT_EQ(shown.warnings, expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              1000 - 1000 / 7);
}

} // namespace
} // namespace curvista
