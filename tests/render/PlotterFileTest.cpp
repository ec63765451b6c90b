/*
 * Writes plotter files into temporary directories and checks the name built from the figure
 * number, the exact bytes around a drawing, and what the directory holds after success or failure.
 * The writing cases hand WritePlotterFile a callback that draws into an HpglWriter, then list the
 * directory, so a temporary file left behind would show up as an extra name.
 */
#include "render/PlotterFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::FileNames;
using test::ReadAll;
using test::TempDir;
using Names = std::vector<std::string>;

bool DrawNothing(HpglWriter&) {
    return true;
}

TEST(PlotterFileTest, NameIsFigureAndNumber) {
    EXPECT_EQ(PlotterFileName(3), "FIGURE3.HP");
    EXPECT_EQ(PlotterFileName(12), "FIGURE12.HP");
    EXPECT_EQ(PlotterFileName(40000), "FIGURE40000.HP");
}

TEST(PlotterFileTest, DrawingStandsBetweenStartAndPageEnd) {
    TempDir dir;
    const fs::path file = dir.path() / "FIGURE12.HP";
    WritePlotterFile(dir.path().string(), 12, 90, [](HpglWriter& out) {
        HpglLine(out, 1, 2, 3, 4);
        return true;
    });
    // The 90 passed above yields the opening "RO 90 ;"; the second file passes 0 and has no such
    // instruction.
    EXPECT_EQ(ReadAll(file), "RO 90 ;IP;\r\nSP1;\r\nPA 1 , 2 ;PD 3 , 4 ;PU;\r\nPG1;\r\nSP0;\r\n");

    // A second, shorter file replaces the first completely.
    WritePlotterFile(dir.path().string(), 12, 0, DrawNothing);
    EXPECT_EQ(ReadAll(file), "IP;\r\nSP1;\r\nPG1;\r\nSP0;\r\n");
    EXPECT_EQ(FileNames(dir.path()), Names{"FIGURE12.HP"});
}

TEST(PlotterFileTest, NoDirectoryMeansTheWorkingDirectory) {
    TempDir dir;
    struct WorkingDirectory {
        fs::path before = fs::current_path();
        ~WorkingDirectory() { fs::current_path(before); }
    } restore;
    // restore is declared after dir and so destroyed first: the process leaves the directory
    // before dir goes, even when the write throws.
    fs::current_path(dir.path());
    WritePlotterFile("", 3, 0, DrawNothing);
    EXPECT_EQ(FileNames(dir.path()), Names{"FIGURE3.HP"});
}

// The drawing fails after more than a block has gone to the temporary file.
TEST(PlotterFileTest, FailedDrawingLeavesNoNewFile) {
    // The return type is spelled out because a body that ends in a throw and has no return
    // statement would be deduced as void.
    const auto failingDrawing = [](HpglWriter& out) -> bool {
        for (int i = 0; i < 100000; ++i)
            HpglLine(out, i, i, i, i);
        throw std::runtime_error("drawing failed");
    };
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "over an existing file" : "new file");
        TempDir dir;
        if (existed) dir.WriteRaw("FIGURE5.HP", "old");
        EXPECT_THROW(WritePlotterFile(dir.path().string(), 5, 0, failingDrawing),
                     std::runtime_error);
        // With no file before, the directory must end up empty; with one, its name stays and its
        // content is still "old".
        EXPECT_EQ(FileNames(dir.path()), existed ? Names{"FIGURE5.HP"} : Names{});
        if (existed) {
            EXPECT_EQ(ReadAll(dir.path() / "FIGURE5.HP"), "old");
        }
    }
}

TEST(PlotterFileTest, FailureNamesTheFile) {
    TempDir dir;
    const fs::path missing = dir.path() / "missing";
    // A directory in the file's place cannot be replaced by the finished file.
    fs::create_directories(dir.path() / "FIGURE3.HP" / "inside");
    const struct {
        fs::path directory;
        std::string reason;
    } cases[] = {
        {missing, "No such file or directory"},
        {dir.path(), "Is a directory"},
    };
    for (const auto& c : cases) {
        const fs::path file = c.directory / "FIGURE3.HP";
        try {
            WritePlotterFile(c.directory.string(), 3, 0, DrawNothing);
            ADD_FAILURE() << "no error for " << file;
        } catch (const OutputError& e) {
            EXPECT_EQ(e.what(),
                      "Cannot write the plotter file " + file.string() + ": " + c.reason + ".");
        }
    }
    // Both failures leave just the directory made above, so the second case has also cleaned up
    // its temporary file.
    EXPECT_EQ(FileNames(dir.path()), Names{"FIGURE3.HP"});
    EXPECT_TRUE(fs::is_directory(dir.path() / "FIGURE3.HP" / "inside"));
}

} // namespace
} // namespace curvista
