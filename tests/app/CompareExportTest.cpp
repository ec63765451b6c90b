// Exports drawn over another run's figures (--compare): every page format shows the other run,
// a run that lacks the figure leaves the page as it is without one, and what does not match is
// said on stderr.

#include "RunDirectory.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::LaterRun;
using test::ReadAll;
using test::Shell;

// Runs curvista on the demo with the arguments, on Letter paper unless paper is false; its
// stderr is left in out/stderr.txt.
int RunOnDemo(const fs::path& out, const std::string& args, bool paper = true) {
    fs::create_directories(out);
    return Shell("SOURCE_DATE_EPOCH=1700000000 '" CURVISTA_BINARY "' --workdir '" CURVISTA_DEMO
                 "' " +
                 std::string(paper ? "--paper letter" : "") + " --output '" + out.string() + "' " +
                 args + " 2> '" + (out / "stderr.txt").string() + "'");
}

TEST(CompareExportTest, EveryPageFormatShowsTheOtherRun) {
    test::TempDir dir;
    const std::string later = LaterRun(dir);
    const fs::path alone = dir.path() / "alone", compared = dir.path() / "compared";
    for (const char* format : {"svg", "pdf", "png"}) {
        const std::string args = std::string("--export ") + format + " --figure 1";
        ASSERT_EQ(RunOnDemo(alone, args), 0) << format;
        ASSERT_EQ(RunOnDemo(compared, args + " --compare '" + later + "'"), 0) << format;
        EXPECT_EQ(ReadAll(compared / "stderr.txt"), "") << format;
        const std::string file = std::string("FIGURE1.") + format;
        EXPECT_NE(ReadAll(alone / file), ReadAll(compared / file)) << format;
    }
    // The other run's lines in light grey beneath, its key texts marked with its directory.
    const std::string svg = ReadAll(compared / "FIGURE1.svg");
    EXPECT_NE(svg.find("stroke=\"#c0c0c0\""), std::string::npos);
    EXPECT_NE(svg.find("N = 70 % (RUN2)"), std::string::npos);
    EXPECT_EQ(ReadAll(alone / "FIGURE1.svg").find("#c0c0c0"), std::string::npos);

    // Print-all pages too.
    ASSERT_EQ(RunOnDemo(alone, "--print-all"), 0);
    ASSERT_EQ(RunOnDemo(compared, "--print-all --compare '" + later + "'"), 0);
    EXPECT_NE(ReadAll(alone / "PAGE1.pdf"), ReadAll(compared / "PAGE1.pdf"));
}

TEST(CompareExportTest, WhatDoesNotMatchIsSaidAndTheRestDrawn) {
    test::TempDir dir;
    // A run of one figure with one line: the demo's figure 1 has six, its figure 2 is lacking.
    fs::create_directories(dir.path() / "short");
    const std::string other = dir.Write("short/DEMO.PLT", test::PlotFileLines("x"));
    const fs::path alone = dir.path() / "alone", compared = dir.path() / "compared";
    struct Case {
        int figure;
        std::string said;
        bool sameAsAlone;
    };
    for (const Case& c :
         {Case{1, "Figure 1 has 6 lines here and 1 in short: line 1 is compared.\n", false},
          Case{2, "Figure 2 is not in short: it is drawn alone.\n", true}}) {
        const std::string args = "--export svg --figure " + std::to_string(c.figure);
        ASSERT_EQ(RunOnDemo(alone, args), 0);
        ASSERT_EQ(RunOnDemo(compared, args + " --compare '" + other + "'"), 0);
        const std::string stderrText = ReadAll(compared / "stderr.txt");
        EXPECT_NE(stderrText.find(c.said), std::string::npos) << stderrText;
        const std::string file = "FIGURE" + std::to_string(c.figure) + ".svg";
        EXPECT_EQ(ReadAll(alone / file) == ReadAll(compared / file), c.sameAsAlone) << c.figure;
    }
    // Print-all tells them once, a line a figure.
    ASSERT_EQ(RunOnDemo(compared, "--print-all --compare '" + other + "'"), 0);
    const std::string told = ReadAll(compared / "stderr.txt");
    EXPECT_NE(told.find("Figure 1 has 6 lines here and 1 in short: line 1 is compared.\n"
                        "Figure 2 is not in short: it is drawn alone.\n"),
              std::string::npos)
        << told;
}

// The plotter draws every line with one pen: a compared run could not be told apart there, so
// the plotter file (and the values, which are not drawn) refuse it before anything is written.
TEST(CompareExportTest, PlotterFileAndValuesRefuseACompare) {
    test::TempDir dir;
    const std::string later = LaterRun(dir);
    for (const char* format : {"hpgl", "csv"}) {
        const fs::path out = dir.path() / format;
        EXPECT_EQ(
            RunOnDemo(out, std::string("--export ") + format + " --compare '" + later + "'", false),
            2);
        EXPECT_NE(ReadAll(out / "stderr.txt")
                      .find(std::string("option --compare is not used with --export ") + format),
                  std::string::npos);
        EXPECT_EQ(test::FileNames(out), std::vector<std::string>{"stderr.txt"});
    }
    // A compared file that cannot be read ends the run with its message.
    const fs::path out = dir.path() / "missing";
    EXPECT_EQ(RunOnDemo(out, "--export pdf --compare '" + (dir.path() / "NONE.PLT").string() + "'"),
              1);
    EXPECT_NE(ReadAll(out / "stderr.txt").find("NONE.PLT"), std::string::npos);
    EXPECT_EQ(test::FileNames(out), std::vector<std::string>{"stderr.txt"});
}

} // namespace
} // namespace curvista
