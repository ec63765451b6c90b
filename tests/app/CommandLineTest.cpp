#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace curvista {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string out, err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program in dir with the arguments (already shell-quoted where needed).
RunResult Curvista(const fs::path& dir, const std::string& args) {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string command = "cd '" + dir.string() + "' && '" CURVISTA_BINARY "' " + args +
                                " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    RunResult run{WEXITSTATUS(raw), ReadAll(out), ReadAll(err)};
    fs::remove(out);
    fs::remove(err);
    return run;
}

// A copy of the demo run directory to change.
void CopyDemo(const fs::path& to) {
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL", "DEMO.PLT", "GRFDEF.PAR"})
        fs::copy_file(test::Demo(name), to / name);
}

TEST(CommandLineTest, ListsTheDemoDirectory) {
    test::TempDir dir;
    const RunResult run = Curvista(dir.path(), "--workdir '" CURVISTA_DEMO "' --list");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    std::string line;
    int figure = 0;
    while (std::getline(lines, line)) {
        ++figure;
        // number, dummy, polar, text lines, largest point count, caption: tab separated
        std::istringstream fields(line);
        std::string field[6];
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(std::getline(fields, field[i], '\t')) << line;
        std::getline(fields, field[5]);
        EXPECT_EQ(field[0], std::to_string(figure));
        EXPECT_TRUE(field[1] == "0" || field[1] == "1") << line;
        EXPECT_TRUE(field[2] == "0" || field[2] == "1") << line;
        EXPECT_FALSE(field[5].empty()) << line;
        EXPECT_NE(field[5].front(), ' ') << line;
    }
    EXPECT_GE(figure, 8);
}

TEST(CommandLineTest, OptionsAndExitStatus) {
    test::TempDir dir;
    struct Case {
        std::string args;
        int status;
        std::string outStart, errStart;
    };
    for (const Case& c :
         {Case{"--version", 0, "curvista 1.0\n", ""}, Case{"--help", 0, "Usage: curvista", ""},
          Case{"--frobnicate", 2, "", "curvista: unknown argument --frobnicate"},
          Case{"--workdir", 2, "", "curvista: option --workdir needs a value"},
          Case{"--list", 1, "", "Run-time error 53: File not found (CONFIG.DAT).\n"}}) {
        SCOPED_TRACE(c.args);
        const RunResult run = Curvista(dir.path(), c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart);
    }
}

TEST(CommandLineTest, WarningGoesToStderrAndTheRunGoesOn) {
    test::TempDir dir;
    CopyDemo(dir.path());
    // A defaults file with a single block for a plot file of many figures.
    std::vector<std::string> grf;
    for (int i = 1; i <= 15; ++i)
        grf.push_back("c");
    grf.insert(grf.end(), {"1", "c", "c", "0, 0", "c", "0, 1, 0, 1", "c", "5, 5", "c", "c", "c",
                           "1", "c", "1, 1, 1, 1, a"});
    dir.Write("GRFDEF.PAR", grf);
    const RunResult run = Curvista(dir.path(), "--list");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "./GRFDEF.PARfile has insufficient number of figures defined.  Only plot "
                       "up to figure 1.\n");
    EXPECT_NE(run.out, "");
}

TEST(CommandLineTest, PolarSettingsAreReadOnlyForAPolarFigure) {
    test::TempDir dir;
    CopyDemo(dir.path());
    fs::remove(dir.path() / "CONFIGW.POL");
    const RunResult polar = Curvista(dir.path(), "--list");
    EXPECT_EQ(polar.status, 1);
    EXPECT_EQ(polar.err, "Run-time error 53: File not found (CONFIGW.POL).\n");

    // The plot file given on the command line is found from where the program was started.
    dir.Write("xy.plt", {"Top", "", "", "X", "  Only figure", "LINES, 1", "LINE 1, 1", "1, 2"});
    fs::create_directory(dir.path() / "elsewhere");
    const RunResult xy =
        Curvista(dir.path() / "elsewhere", "--workdir .. --plot-file ../xy.plt --list");
    EXPECT_EQ(xy.status, 0);
    EXPECT_EQ(xy.out, "1\t0\t0\t8\t1\tOnly figure\n");
}

TEST(CommandLineTest, DataFileErrorEndsWithItsMessage) {
    test::TempDir dir;
    CopyDemo(dir.path());
    dir.Write("DEMO.PLT", {"Top", "", "", "X", "cut"});
    const RunResult run = Curvista(dir.path(), "--list");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Input past end of file (DEMO.PLT).  Check these: NO BLANK lines at bottom "
                       "of file, number of lines, number of points, titles, etc.\n");
}

} // namespace
} // namespace curvista
