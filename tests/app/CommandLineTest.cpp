#include "data/Version.h"

#include "RunDirectory.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
using test::CopyDemo;
using test::ReadAll;

struct RunResult {
    int status;
    std::string out, err;
};

// Runs the program in dir with the arguments (already shell-quoted where needed), after the
// shell commands before, if any.
RunResult Curvista(const fs::path& dir, const std::string& args, const std::string& before = "") {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string command = (before.empty() ? "" : before + " && ") + "cd '" + dir.string() +
                                "' && '" CURVISTA_BINARY "' " + args + " > '" + out.string() +
                                "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    RunResult run{WEXITSTATUS(raw), ReadAll(out), ReadAll(err)};
    fs::remove(out);
    fs::remove(err);
    return run;
}

// A command line the program refuses, and the first line of its message.
struct Refusal {
    std::string args, err;
};

// Each command line is refused: exit status 2, its message and the way to the help on stderr,
// nothing on stdout.
void ExpectRefused(const fs::path& dir, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult run = Curvista(dir, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err + "\nTry 'curvista --help' for more information.\n");
        EXPECT_EQ(run.out, "");
    }
}

// Every file in dir by name, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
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

// A display number no X server has taken: no socket of that number, in the file system or
// among the abstract ones.
std::string UnusedDisplay() {
    const std::string sockets = ReadAll("/proc/net/unix");
    for (int n = 7000;; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!fs::exists(socket) && sockets.find(socket + '\n') == std::string::npos)
            return ":" + std::to_string(n);
    }
}

// A local TCP port that refuses every connection while the socket lives: bound, never listening.
class RefusingPort {
public:
    RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(fd_, reinterpret_cast<const sockaddr*>(&address), size);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

// The exit status of every fault, and the first line of its message: 0 done, 1 what a file, its
// data or the system refused, 2 the command line itself and a desktop program without a display
// it can open. Each command runs in the directory in a shell of its own, its messages reaching a
// pipe (a file size limit holds for a file on stderr too); $C is the program.
TEST(CommandLineTest, EveryFaultHasItsExitStatus) {
    test::TempDir dir;
    const fs::path d = dir.path();
    CopyDemo(d);
    fs::create_directories(d / "empty");
    fs::create_directories(d / "FOLDER.PLT");
    fs::create_directories(d / "readonly");
    dir.WriteRaw("afile", "");
    dir.Write("BAD.PLT", {"Top", "", "Y", "X", "Caption", "LINES, 1", "LINE 1, 1", "x, 1"});
    dir.Write("CUT.PLT", {"Top", "", "", "X", "cut"});
    fs::copy_file(d / "DEMO.PLT", d / "LOCKED.PLT");
    fs::permissions(d / "LOCKED.PLT", fs::perms::none);
    // Ten figures, as many as the demo's defaults have blocks, whose list is 6 KB.
    test::WritePlotFile(dir, "LONG.PLT", std::string(10, 'x'),
                        [](int n) { return std::to_string(n) + std::string(600, 'c'); });
    // Figure 1's IFAUTO 7: it is drawn without its data.
    std::string defaults = ReadAll(d / "GRFDEF.PAR");
    defaults.replace(defaults.find("IFAUTO\r\n0, 0"), 12, "IFAUTO\r\n0, 7");
    fs::create_directories(d / "partial");
    dir.WriteRaw("partial/GRFDEF.PAR", defaults);
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL", "DEMO.PLT"})
        fs::copy_file(d / name, d / "partial" / name);

    const std::string here = d.string() + "/";
    const std::string noWindow = ", so the desktop program cannot open its window. Without a "
                                 "display use --list, --export or --print-all (see --help).";
    const std::string noDisplay = UnusedDisplay();
    const RefusingPort refusing;
    const std::string refusedDisplay = "127.0.0.1:" + std::to_string(refusing.Port() - 6000);
    // Should a display answer after all, the window does not stay open.
    const std::string desktop = "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    // A pipe whose reader has gone, with SIGPIPE as the program is given it.
    const auto readerGone = [](const char* sigpipe) {
        return std::string("perl -e 'pipe(R, W); close R; open(STDOUT, \">&W\"); $SIG{PIPE} = \"") +
               sigpipe + "\"; exec @ARGV' $C --list";
    };
    // Root reads anything: the unreadable file is read as nobody.
    const std::string unprivileged =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";

    struct Fault {
        std::string command;
        int status;
        std::string err; // the first line of stderr, "" for none
        std::string outStart = "";
    };
    const std::vector<Fault> faults = {
        // Help and version answer whatever else is given; after -- they are plot files.
        {"$C --help --bogus --jobs x", 0, "", "Usage: curvista"},
        {"$C --export hpgl --colour --version", 0, "", "curvista " CURVISTA_VERSION "\n"},
        {"cd empty && $C --list -- --help", 1, "Run-time error 53: File not found (CONFIG.DAT)."},
        // The command line itself.
        {"$C --frobnicate", 2, "curvista: unknown argument --frobnicate"},
        {"$C --workdir", 2, "curvista: option --workdir needs a value"},
        {"$C --export pdf --paper A5", 2, "curvista: unknown paper A5 (letter, a4 or legal)"},
        {"$C --list --export pdf", 2,
         "curvista: options --list and --export cannot be used together"},
        {"$C --list --figure 2", 2, "curvista: option --figure is not used with --list"},
        // No display the desktop program can open: none set, none there, one refusing.
        {desktop + "$C", 2,
         "curvista: no display found (DISPLAY and WAYLAND_DISPLAY are not set)" + noWindow},
        {desktop + "DISPLAY=" + noDisplay + " $C", 2,
         "curvista: the display could not be opened (DISPLAY is " + noDisplay + ")" + noWindow},
        {desktop + "DISPLAY=" + refusedDisplay + " $C", 2,
         "curvista: the display could not be opened (DISPLAY is " + refusedDisplay + ")" +
             noWindow},
        {desktop + "WAYLAND_DISPLAY=curvista-none $C", 2,
         "curvista: the display could not be opened (WAYLAND_DISPLAY is curvista-none)" + noWindow},
        {desktop + "QT_QPA_PLATFORM=none-such $C", 2,
         "curvista: the display could not be opened (QT_QPA_PLATFORM is none-such)" + noWindow},
        // Files and directories the system refuses, with its reason.
        {"$C --workdir empty --list", 1, "Run-time error 53: File not found (CONFIG.DAT)."},
        {"$C --workdir nowhere --list", 1,
         "curvista: cannot work in nowhere: No such file or directory"},
        {"$C --workdir afile --list", 1, "curvista: cannot work in afile: Not a directory"},
        {"$C --list NONE.PLT", 1, "Plot file not found: " + here + "NONE.PLT."},
        {unprivileged + "$C --list LOCKED.PLT", 1,
         "Run-time error 75: Path/File access error (" + here + "LOCKED.PLT): Permission denied."},
        {"$C --list FOLDER.PLT", 1,
         "Run-time error 75: Path/File access error (" + here +
             "FOLDER.PLT): it is a directory, not a regular file."},
        {"ulimit -n 5; $C --export hpgl --output descriptors", 1,
         "Run-time error 67: Too many files (DEMO.PLT): Too many open files."},
        {"$C --export hpgl --output afile/figures", 1,
         "curvista: cannot make the output directory " + here + "afile/figures: Not a directory"},
        {"$C --export hpgl --output afile", 1,
         "curvista: cannot make the output directory " + here + "afile: Not a directory"},
        {"ulimit -f 0; $C --export svg --figure 1 --output limited", 1,
         "Cannot write " + here + "limited/FIGURE1.svg: File too large."},
        {"$C --export csv --output afile", 1,
         "curvista: cannot make the output directory " + here + "afile: Not a directory"},
        {unprivileged + "$C --export csv --figure 2 --output readonly", 1,
         "Cannot write " + here + "readonly/FIGURE2.csv: Permission denied."},
        // Data the program refuses.
        {"$C --export hpgl BAD.PLT", 1,
         "Run-time error 13: Type mismatch (" + here + "BAD.PLT, line 8): \"x\" read as a number."},
        {"$C --export hpgl CUT.PLT", 1,
         "Input past end of file (" + here +
             "CUT.PLT).  Check these: NO BLANK lines at bottom of file, number of lines, number "
             "of points, titles, etc."},
        {"$C --export pdf --figure 99", 1, "curvista: DEMO.PLT has no figure 99 to draw"},
        {"$C --export pdf --figure 4", 1, "curvista: DEMO.PLT has no figure 4 to draw"},
        {"$C --export csv BAD.PLT", 1,
         "Run-time error 13: Type mismatch (" + here + "BAD.PLT, line 8): \"x\" read as a number."},
        {"$C --export csv --figure 99", 1, "curvista: DEMO.PLT has no figure 99 to draw"},
        {"$C --workdir partial --export hpgl --figure 1", 1,
         "Invalid IFAUTO value (cartesian) ..."},
        // Standard output: a full disk, a closed descriptor, a file size limit after part of a
        // long list, a pipe whose reader has gone (killed by SIGPIPE, unheard, unless SIGPIPE is
        // ignored); a mode that writes nothing there does not fail for it.
        {"$C --list > /dev/full", 1, "Cannot write standard output: No space left on device."},
        {"$C --version >&-", 1, "Cannot write standard output: Bad file descriptor."},
        {"ulimit -f 2; $C --list LONG.PLT > listed.txt", 1,
         "Cannot write standard output: File too large."},
        {readerGone("IGNORE"), 1, "Cannot write standard output: Broken pipe."},
        {readerGone("DEFAULT"), 128 + SIGPIPE, ""},
        {"$C --export hpgl --figure 1 --output quiet >&-", 0, ""},
    };
    // The program gets only the standard descriptors, whatever the test was given, so that a
    // descriptor limit leaves it the same room every time.
    const std::string start = "for fd in /proc/$$/fd/*; do n=${fd##*/}; [ $n -gt 2 ] && "
                              "[ $n -ne 255 ] && eval \"exec $n>&-\"; done\ncd '" +
                              d.string() + "'\nC='" CURVISTA_BINARY "'\n";
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.command);
        // A sanitizer's runtime needs descriptors of its own (its report file): under a
        // descriptor limit it tells of itself, not of the program.
        if (kSanitized && f.command.find("ulimit -n") != std::string::npos) continue;
        dir.WriteRaw("run.sh", start + "{ " + f.command +
                                   "; } 2>&1 > out.txt | cat > err.txt\n"
                                   "echo ${PIPESTATUS[0]} > status.txt\n");
        ASSERT_EQ(test::Shell("bash '" + (d / "run.sh").string() + "'"), 0);
        EXPECT_EQ(ReadAll(d / "status.txt"), std::to_string(f.status) + "\n");
        const std::string errors = ReadAll(d / "err.txt");
        EXPECT_EQ(errors.substr(0, errors.find('\n')), f.err);
        EXPECT_EQ(ReadAll(d / "out.txt").substr(0, f.outStart.size()), f.outStart);
    }
    // What did get there before the limit stays, and is never taken for the whole list.
    EXPECT_EQ(fs::file_size(d / "listed.txt"), 2048u);
}

// Drawing without a window is done on Qt's offscreen platform whatever the environment names:
// a display that is not there, a platform that needs one, a desktop session's theme. The files
// are those of a plain environment.
TEST(CommandLineTest, HeadlessModesNeedNoDisplay) {
    test::TempDir dir;
    CopyDemo(dir.path());
    const std::string session = "export DISPLAY=" + UnusedDisplay() +
                                " WAYLAND_DISPLAY=curvista-none QT_QPA_PLATFORM=xcb "
                                "QT_QPA_PLATFORMTHEME=gtk3";
    for (const std::string format : {"hpgl", "svg", "png", "pdf"}) {
        SCOPED_TRACE(format);
        const std::string args = "--export " + format + " --figure 1 --paper letter --output ";
        ASSERT_EQ(Curvista(dir.path(), args + "plain").status, 0);
        const RunResult run = Curvista(dir.path(), args + "session", session);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const std::string name = format == "hpgl" ? "FIGURE1.HP" : "FIGURE1." + format;
        const std::string written = ReadAll(dir.path() / "session" / name);
        // A PDF carries the time it was made.
        if (format == "pdf")
            EXPECT_EQ(written.substr(0, 5), "%PDF-");
        else
            EXPECT_EQ(written, ReadAll(dir.path() / "plain" / name));
    }
    const RunResult pages =
        Curvista(dir.path(), "--print-all --paper letter --output pages", session);
    EXPECT_EQ(pages.status, 0);
    EXPECT_EQ(pages.err, "");
    EXPECT_EQ(test::FileNames(dir.path() / "pages"),
              (std::vector<std::string>{"PAGE1.pdf", "PAGE2.pdf", "PAGE3.pdf"}));
}

// A plot file named without the option is taken from where the program was started, and the run
// directory stays where --workdir (or the start) puts it.
TEST(CommandLineTest, APlotFileWithoutTheOptionIsThePlotFile) {
    test::TempDir dir;
    CopyDemo(dir.path());
    fs::create_directories(dir.path() / "results");
    std::ofstream(dir.path() / "results" / "-CASE.PLT")
        << "Top\n\n\n\n  Only figure\nLINES, 1\nLINE 1, 2\n1, 2\n3, 4\n";
    const std::string expected = "1\t0\t0\t9\t2\tOnly figure\n";
    for (const std::string args : {"--list -- results/-CASE.PLT", "./results/-CASE.PLT --list"}) {
        SCOPED_TRACE(args);
        const RunResult run = Curvista(dir.path(), args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
    const fs::path elsewhere = dir.path() / "results";
    const RunResult run =
        Curvista(elsewhere, "--workdir '" + dir.path().string() + "' --list ./-CASE.PLT");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    // A plot file with a CONFIG.DAT beside it is read in that run directory, from anywhere;
    // one without, from a directory without one, is the configuration's error 53.
    const RunResult own =
        Curvista(elsewhere, "--list '" + (dir.path() / "DEMO.PLT").string() + "'");
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out.substr(0, 2), "1\t");
    const RunResult none = Curvista(elsewhere, "--list ./-CASE.PLT");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Run-time error 53: File not found (CONFIG.DAT).\n");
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

// A colour outside the palette is drawn (in black) with a warning, and the run succeeds; a line
// type outside its table refuses the file.
TEST(CommandLineTest, CodesOutsideTheirTablesWarnOrRefuse) {
    const struct {
        const char* row;
        int status;
        std::string err;
    } cases[] = {
        {"1, 99, 1, 1, line", 0,
         "./GRFDEF.PAR, line 29: figure 1, line 1 has colour 99, not 0 to 15; it is drawn in "
         "black.\n"},
        {"1, 1, 9, 1, line", 1,
         "Run-time error 9: Subscript out of range (./GRFDEF.PAR, line 29): line type 9 is not 0 "
         "to 4.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        test::TempDir dir;
        test::WriteRunDirectory(dir, "x");
        std::vector<std::string> grf = test::DefaultsLines(1);
        grf.back() = c.row;
        dir.Write("GRFDEF.PAR", grf);
        const RunResult run = Curvista(dir.path(), "--export hpgl --output out");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(fs::exists(dir.path() / "out" / "FIGURE1.HP"), c.status == 0);
    }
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

TEST(CommandLineTest, RefusesWhatItCannotDo) {
    test::TempDir dir;
    CopyDemo(dir.path());
    const std::vector<Refusal> cases = {
        {"--list --export hpgl", "curvista: options --list and --export cannot be used together"},
        {"--export hpgl --print-all",
         "curvista: options --export and --print-all cannot be used together"},
        {"--export hpgl --export pdf", "curvista: option --export is given twice"},
        {"--list --figure 2", "curvista: option --figure is not used with --list"},
        {"--list --paper a4", "curvista: option --paper is not used with --list"},
        {"--list --output made", "curvista: option --output is not used with --list"},
        {"--print-all --figure 2", "curvista: option --figure is not used with --print-all"},
        {"--output out", "curvista: option --output is not used with the desktop program"},
        {"--list --plot-file ''", "curvista: option --plot-file needs a value, not an empty text"},
        {"--export pdf --output ''", "curvista: option --output needs a value, not an empty text"},
        {"--list --colour", "curvista: option --colour is not used with --list"},
        {"--colour", "curvista: option --colour is not used with the desktop program"},
        {"--export hpgl --colour", "curvista: option --colour is not used with --export hpgl"},
        {"--list A.PLT B.PLT", "curvista: the plot file is given twice (A.PLT and B.PLT)"},
        {"--list --plot-file A.PLT B.PLT",
         "curvista: the plot file is given twice (A.PLT and B.PLT)"},
        {"--list ''", "curvista: the plot file is an empty text"},
        {"--list B.PLT --plot-file A.PLT",
         "curvista: the plot file is given twice (B.PLT and A.PLT)"},
        {"--frobnicate --list", "curvista: unknown argument --frobnicate"},
        {"--list -CASE.PLT", "curvista: unknown argument -CASE.PLT"},
        {"--list=yes", "curvista: option --list takes no value"},
        {"--export=bmp", "curvista: unknown export format bmp (hpgl, pdf, svg, png or csv)"},
        {"--export csv --paper a4", "curvista: option --paper is not used with --export csv"},
        {"--export csv --colour", "curvista: option --colour is not used with --export csv"},
        {"--export pdf --paper A4", "curvista: unknown paper A4 (letter, a4 or legal)"},
        {"--export= pdf", "curvista: option --export needs a value, not an empty text"},
        {"--export=pdf --output=", "curvista: option --output needs a value, not an empty text"},
        {"--export pdf --figure 0", "curvista: --figure takes a figure number or all, not 0"},
    };
    ExpectRefused(dir.path(), cases);
    EXPECT_FALSE(fs::exists(dir.path() / "made"));
}

// A value after = is the value after a blank: the same files, and the options are the same
// options (given twice, or where the mode does not use them).
TEST(CommandLineTest, AValueMayFollowAnEqualsSign) {
    test::TempDir dir;
    CopyDemo(dir.path());
    // One date for both documents, which may be made in two different seconds.
    const auto status = [&](const std::string& args) {
        return Curvista(dir.path(), args, "export SOURCE_DATE_EPOCH=1").status;
    };
    EXPECT_EQ(status("--export=pdf --figure=2 --paper=letter --output=equals"), 0);
    EXPECT_EQ(status("--export pdf --figure 2 --paper letter --output blank"), 0);
    const auto files = FilesIn(dir.path() / "equals");
    EXPECT_EQ(files.size(), 1u);
    EXPECT_TRUE(files.contains("FIGURE2.pdf"));
    EXPECT_TRUE(files == FilesIn(dir.path() / "blank"));
    ExpectRefused(dir.path(),
                  {{"--export=pdf --export=svg", "curvista: option --export is given twice"},
                   {"--list --output=made", "curvista: option --output is not used with --list"}});
    EXPECT_FALSE(fs::exists(dir.path() / "made"));
}

TEST(CommandLineTest, MessagesShowWhatAFileHoldsButNeverActOnTheTerminal) {
    test::TempDir dir;
    CopyDemo(dir.path());
    std::string plot = "Top\r\n\r\nY\r\nX\r\nCaption\r\nLINES, 1\r\nLINE 1, 1\r\n"
                       "\033[2J\033]0;owned\a";
    plot += '\0';
    plot += "x, 1\r\n";
    dir.WriteRaw("DEMO.PLT", plot);
    const RunResult run = Curvista(dir.path(), "--export hpgl");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Run-time error 13: Type mismatch (DEMO.PLT, line 8): "
                       "\"\\x1b[2J\\x1b]0;owned\\x07\\x00x\" read as a number.\n");
}

// A caption's control characters, a tab among them, are shown escaped: one line, six fields.
TEST(CommandLineTest, ListShowsACaptionsControlCharactersEscaped) {
    test::TempDir dir;
    CopyDemo(dir.path());
    dir.WriteRaw("DEMO.PLT", "Top\r\n\r\nY\r\nX\r\nA\tB\033]0;owned\a\x7f\r\nLINES, 1\r\n"
                             "LINE 1, 1\r\n1, 1\r\n");
    const RunResult run = Curvista(dir.path(), "--list");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\t0\t0\t8\t1\tA\\x09B\\x1b]0;owned\\x07\\x7f\n");
}

// Output that cannot be written is a failure with the system's reason, never a success: a full
// disk, a closed standard output, a file size limit (the old file then stays, and no temporary
// file is left).
TEST(CommandLineTest, OutputThatCannotBeWrittenIsAFailure) {
    test::TempDir dir;
    CopyDemo(dir.path());
    fs::create_directory(dir.path() / "out");
    dir.WriteRaw("out/FIGURE1.HP", "old");
    struct Case {
        std::string command, err;
    };
    const std::string curvista = "'" CURVISTA_BINARY "' ";
    // The limit holds inside the shell that starts the program; its messages reach a pipe.
    const auto limited = [&](const std::string& args) {
        return "sh -c 'ulimit -f 0; exec " + curvista + args + "' 2>&1 | cat";
    };
    for (const Case& c : {
             Case{curvista + "--list 2>&1 > /dev/full | cat",
                  "Cannot write standard output: No space left on device.\n"},
             Case{curvista + "--help 2>&1 > /dev/full | cat",
                  "Cannot write standard output: No space left on device.\n"},
             Case{curvista + "--version 2>&1 >&- | cat",
                  "Cannot write standard output: Bad file descriptor.\n"},
             Case{limited("--list > listed.txt"),
                  "Cannot write standard output: File too large.\n"},
             Case{limited("--export hpgl --figure 1 --output out"),
                  "Cannot write the plotter file " + (dir.path() / "out" / "FIGURE1.HP").string() +
                      ": File too large.\n"},
             Case{limited("--export svg --figure 1 --output out"),
                  "Cannot write " + (dir.path() / "out" / "FIGURE1.svg").string() +
                      ": File too large.\n"},
             Case{limited("--export csv --figure 1 --output out"),
                  "Cannot write " + (dir.path() / "out" / "FIGURE1.csv").string() +
                      ": File too large.\n"},
         }) {
        SCOPED_TRACE(c.command);
        const fs::path err = dir.path() / "err.txt", status = dir.path() / "status.txt";
        dir.WriteRaw("run.sh", "cd '" + dir.path().string() + "' && { " + c.command + "; } > '" +
                                   err.string() + "'; echo ${PIPESTATUS[0]} > '" + status.string() +
                                   "'\n");
        ASSERT_EQ(test::Shell("bash '" + (dir.path() / "run.sh").string() + "'"), 0);
        EXPECT_EQ(ReadAll(err), c.err);
        EXPECT_EQ(ReadAll(status), "1\n");
        EXPECT_EQ(test::FileNames(dir.path() / "out"), std::vector<std::string>{"FIGURE1.HP"});
        EXPECT_EQ(ReadAll(dir.path() / "out" / "FIGURE1.HP"), "old");
    }
}

// Figure 2 of three has an invalid IFAUTO and figure 3 no block in the graphics defaults.
void WriteFiguresNotAllDrawable(const test::TempDir& dir, const std::string& figures) {
    test::WriteRunDirectory(dir, figures);
    std::vector<std::string> grf(15, "c");
    const int blocks = static_cast<int>(figures.size()) - 1;
    grf.push_back(std::to_string(blocks));
    for (int f = 1; f <= blocks; ++f)
        grf.insert(grf.end(), {"c", "c", f == 2 ? "0, 7" : "0, 1", "c", "0, 1, 0, 1", "c", "5, 5",
                               "c", "c", "c", "1", "c", "1, 1, 1, 1, line"});
    dir.Write("GRFDEF.PAR", grf);
}

TEST(CommandLineTest, AFigureNotDrawnInFullIsAFailureAndWritesNothing) {
    const std::string notDrawn = "Figure 3 is not drawn: the Graphics Default Parameters file "
                                 "defines only 2 figures.\n";
    const std::string withoutData =
        "Invalid IFAUTO value (cartesian) ...\n"
        "Figure 2 is drawn without its data: IFAUTO is 7, not 0 to 3.\n";
    for (const char* format : {"hpgl", "png"}) {
        SCOPED_TRACE(format);
        test::TempDir dir;
        WriteFiguresNotAllDrawable(dir, "xxx");
        const RunResult run = Curvista(dir.path(), std::string("--export ") + format +
                                                       " --paper letter --output out");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "./GRFDEF.PARfile has insufficient number of figures defined.  Only "
                           "plot up to figure 2.\n" +
                               withoutData + notDrawn);
        const std::string extension = std::string(format) == "hpgl" ? ".HP" : ".png";
        EXPECT_TRUE(fs::exists(dir.path() / "out" / ("FIGURE1" + extension)));
        // Drawn without its data: no file, so that an old one would stay.
        EXPECT_FALSE(fs::exists(dir.path() / "out" / ("FIGURE2" + extension)));
        EXPECT_FALSE(fs::exists(dir.path() / "out" / ("FIGURE3" + extension)));
    }
    // Print-all: figures 1 to 4 on the first page, the undrawable 5 alone on the second,
    // which is not written.
    test::TempDir dir;
    WriteFiguresNotAllDrawable(dir, "xxxxx");
    const RunResult run = Curvista(dir.path(), "--print-all --paper letter --output pages");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Figure 5 is not drawn"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(dir.path() / "pages" / "PAGE1.pdf"));
    EXPECT_FALSE(fs::exists(dir.path() / "pages" / "PAGE2.pdf"));
}

TEST(CommandLineTest, JobsTakesANumberFrom1To64AndOnlyWithExport) {
    test::TempDir dir;
    CopyDemo(dir.path());
    const std::string number = "curvista: --jobs takes a number from 1 to 64, not ";
    const std::vector<Refusal> cases = {
        {"--export hpgl --jobs 0", number + "0"},
        {"--export hpgl --jobs -2", number + "-2"},
        {"--export hpgl --jobs 65", number + "65"},
        {"--export hpgl --jobs 4x", number + "4x"},
        {"--export hpgl --jobs ' 4'", number + " 4"},
        {"--export hpgl --jobs 99999999999", number + "99999999999"},
        {"--export hpgl --jobs", "curvista: option --jobs needs a value"},
        {"--export hpgl --jobs 2 --jobs 2", "curvista: option --jobs is given twice"},
        {"--list --jobs 2", "curvista: option --jobs is not used with --list"},
        {"--print-all --jobs 2", "curvista: option --jobs is not used with --print-all"},
        {"--jobs 2", "curvista: option --jobs is not used with the desktop program"},
    };
    ExpectRefused(dir.path(), cases);
    EXPECT_FALSE(fs::exists(dir.path() / "FIGURE1.HP"));
    EXPECT_EQ(Curvista(dir.path(), "--export hpgl --jobs 64").status, 0);
    EXPECT_TRUE(fs::exists(dir.path() / "FIGURE1.HP"));
}

// The resolution is the PNG's alone: the vector formats and the plotter have none, and the
// print-all pages are PDF.
TEST(CommandLineTest, DpiTakesANumberFrom72To1200AndOnlyWithPng) {
    test::TempDir dir;
    CopyDemo(dir.path());
    const std::string number = "curvista: --dpi takes a number from 72 to 1200, not ";
    const std::vector<Refusal> cases = {
        {"--export png --dpi 0", number + "0"},
        {"--export png --dpi 71", number + "71"},
        {"--export png --dpi 1201", number + "1201"},
        {"--export png --dpi abc", number + "abc"},
        {"--export png --dpi 150.5", number + "150.5"},
        {"--export png --dpi", "curvista: option --dpi needs a value"},
        {"--export pdf --dpi 300", "curvista: option --dpi is not used with --export pdf"},
        {"--export svg --dpi 300", "curvista: option --dpi is not used with --export svg"},
        {"--export hpgl --dpi 300", "curvista: option --dpi is not used with --export hpgl"},
        {"--export csv --dpi 300", "curvista: option --dpi is not used with --export csv"},
        {"--print-all --dpi 300", "curvista: option --dpi is not used with --print-all"},
        {"--dpi 300", "curvista: option --dpi is not used with the desktop program"},
    };
    ExpectRefused(dir.path(), cases);
    EXPECT_FALSE(fs::exists(dir.path() / "FIGURE1.png"));
}

// A large first figure keeps every later one waiting for it: the files done meanwhile must not
// hold one descriptor each until it is, whatever the number of figures and the descriptors the
// process may open.
TEST(CommandLineTest, JobsPastALargeFigureKeepFewFilesOpen) {
    test::TempDir dir;
    const std::string small(10000, 'x');
    test::WriteRunDirectory(dir, 'x' + small);
    std::string plot = "Top 1\r\n\r\nY\r\nX\r\nCaption 1\r\nLINES, 1\r\nLINE 1, 1000000\r\n";
    for (int p = 0; p < 1000000; ++p)
        plot += std::to_string(p % 1000) + ", " + std::to_string(p % 7) + "\r\n";
    plot += test::FileBytes(test::PlotFileLines(small));
    dir.WriteRaw("DEMO.PLT", plot);
    // The shell's limit is the system's too: the program may raise its own only up to that.
    const RunResult run =
        Curvista(dir.path(), "--export hpgl --paper letter --output out --jobs 4", "ulimit -n 256");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(test::FileNames(dir.path() / "out").size(), small.size() + 1);
}

TEST(CommandLineTest, JobsWriteTheFilesAndMessagesOfOneAtATime) {
    const std::string badPoint =
        "Run-time error 13: Type mismatch (DEMO.PLT, line 53): \"x\" read as a number.\n";
    struct Case {
        const char* name;
        std::function<void(const test::TempDir&)> make;
        int status;
        std::string err; // empty: not checked beyond the one-at-a-time run's
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"the demo", [](const test::TempDir& dir) { CopyDemo(dir.path()); }, 0, "", {}},
        {"figures 2 and 10 not drawn in full",
         [](const test::TempDir& dir) { WriteFiguresNotAllDrawable(dir, "xxxxxxxxxx"); },
         1,
         "./GRFDEF.PARfile has insufficient number of figures defined.  Only plot up to figure "
         "9.\nInvalid IFAUTO value (cartesian) ...\nFigure 2 is drawn without its data: IFAUTO is "
         "7, not 0 to 3.\nFigure 10 is not drawn: the Graphics Default Parameters file defines "
         "only 9 figures.\n",
         {"1", "3", "4", "5", "6", "7", "8", "9"}},
        // A data-file error ends the export after the figures before it, whatever the later
        // figures' jobs had been given.
        {"a point of figure 6 that is no number",
         [](const test::TempDir& dir) {
             test::WriteRunDirectory(dir, "xxxxxxxxxx");
             std::vector<std::string> plot;
             for (int n = 1; n <= 10; ++n)
                 plot.insert(plot.end(),
                             {"Top " + std::to_string(n), "", "Y", "X", "Caption", "LINES, 1",
                              "LINE 1, 2", n == 6 ? "x, 0" : "0, 0", "1, 1"});
             dir.Write("DEMO.PLT", plot);
         },
         1,
         badPoint,
         {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        for (const std::string format : {"hpgl", "png"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + format);
            test::TempDir dir;
            c.make(dir);
            const std::string args = "--export " + format + " --paper letter --output ";
            const RunResult one = Curvista(dir.path(), args + "one --jobs 1");
            const RunResult four = Curvista(dir.path(), args + "four --jobs 4");
            EXPECT_EQ(one.status, c.status);
            EXPECT_EQ(four.status, c.status);
            if (!c.err.empty()) {
                EXPECT_EQ(one.err, c.err);
            }
            EXPECT_EQ(four.err, one.err);
            const auto files = FilesIn(dir.path() / "one");
            EXPECT_FALSE(files.empty());
            EXPECT_TRUE(files == FilesIn(dir.path() / "four"));
            if (!c.written.empty()) {
                std::vector<std::string> names;
                for (const auto& [name, bytes] : files)
                    names.push_back(name);
                std::vector<std::string> expected;
                for (const std::string& n : c.written)
                    expected.push_back("FIGURE" + n + (format == "hpgl" ? ".HP" : ".png"));
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(names, expected);
            }
        }
    }
}

} // namespace
} // namespace curvista
