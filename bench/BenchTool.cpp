// Writes the large plot files the benchmarks read, loads one figure to report the peak memory
// of the load, and writes a file of a given size: the floors the exports are measured against.
//
//   curvista_bench_tool generate DIR    writes DIR/one_line_1e6.plt, one_line_1e7.plt,
//                                       many_figures_1e3.plt, many_figures_1e4.plt,
//                                       gentle_1e6.plt, gentle_1e7.plt, noisy_1e5.plt,
//                                       noisy_1e6.plt, noisy_1e7.plt, many_noisy_1e5.plt and
//                                       a GRFDEF.PAR for them, DIR/polar/polar_noisy_1e6.plt
//                                       and DIR/lines/lines_1e4.plt (10^4 lines of 100 noisy
//                                       points), each with its GRFDEF.PAR
//   curvista_bench_tool thumbnails DIR  writes DIR/thumbnails.plt, 1000 figures of 1000 gently
//                                       noisy points but figures 3, 103, 203, ... of 10^6
//                                       noisy ones, and its GRFDEF.PAR
//   curvista_bench_tool load FILE N     loads figure N of FILE, prints points and peak RSS
//   curvista_bench_tool write FILE N    writes N bytes to FILE in 256 KB blocks
//   curvista_bench_tool write-synced FILE N    the same, and syncs them to the disk
//   curvista_bench_tool place FROM TO P    writes the files of FROM into TO from P processes,
//                                       each file to a new name, synced, then renamed over
//                                       its name; prints the seconds

#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace curvista;

namespace {

class NullMessages : public Messages {
public:
    void Warning(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

void Point(std::string& out, double x, double y) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%.6g, %.6g\r\n", x, y);
    out.append(line, static_cast<std::size_t>(n));
}

// Smooth: a sine on a slow ramp, so most neighbouring points fall on the same device unit.
// Gentle: the sine alone with uniform noise of 0.1 % of its range, so few do.
// Noisy: y uniform over the window (-100 .. 100) at x the point's number, so neighbouring
// points lie far apart and their segments cross the plot again and again (a line of 100 has
// each point in a column of its own).
// Polar: a radius that grows from 0 to 100 over the points at an angle uniform over the whole
// turn, so that each segment is a chord of the circle.
enum class Shape { Smooth, Gentle, Noisy, Polar };

void Figure(std::ofstream& file, int figure, long points, int lines, Shape shape = Shape::Smooth) {
    std::mt19937_64 random(figure); // the same file on every machine
    const auto noise = [&random] { return static_cast<double>(random() >> 11) * 0x1p-53 - 0.5; };
    std::string out = "Benchmark figure " + std::to_string(figure) +
                      "\r\nGenerated data\r\nAMPLITUDE\r\n" +
                      (shape == Shape::Polar ? "POLAR ANGLE (DEG)" : "TIME (S)") + "\r\nFigure " +
                      std::to_string(figure) + "\r\nLINES, " + std::to_string(lines) + "\r\n";
    for (int l = 1; l <= lines; ++l) {
        out += "LINE " + std::to_string(l) + ", " + std::to_string(points) + "\r\n";
        for (long p = 0; p < points; ++p) {
            const double t = static_cast<double>(p) * 1e-3;
            const double sine = 100.0 * std::sin(t * l);
            switch (shape) {
            case Shape::Smooth:
                Point(out, 1000.0 + t, sine + 0.001 * static_cast<double>(p));
                break;
            case Shape::Gentle:
                Point(out, 1000.0 + t, sine + 0.2 * noise());
                break;
            case Shape::Noisy:
                Point(out, static_cast<double>(p), 200.0 * noise());
                break;
            case Shape::Polar:
                Point(out, 100.0 * static_cast<double>(p) / static_cast<double>(points),
                      360.0 * (noise() + 0.5));
                break;
            }
            if (out.size() > (1 << 20)) {
                file << out;
                out.clear();
            }
        }
    }
    file << out;
}

// Every figure x-y or polar, scaled automatically, with rows lines (black solid beyond the first).
void WriteDefaults(const std::filesystem::path& dir, int figures, bool polar = false,
                   int rows = 1) {
    std::ofstream file(dir / "GRFDEF.PAR", std::ios::binary);
    for (int i = 1; i <= 15; ++i)
        file << "Benchmark graphics defaults, comment " << i << "\r\n";
    file << figures << "\r\n";
    for (int f = 1; f <= figures; ++f) {
        file << "Figure " << f << "\r\nPolar, IFAUTO\r\n"
             << (polar ? 1 : 0) << ", 1\r\nLimits\r\n0, 1, 0, 1\r\n"
             << "Majors\r\n5, 5\r\nc\r\nc\r\nc\r\n"
             << rows << "\r\nRows\r\n1, 1, 1, 0, Line 1\r\n";
        for (int l = 2; l <= rows; ++l)
            file << l << ", 0, 1, 0, Line " << l << "\r\n";
    }
}

int Generate(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    {
        std::ofstream file(dir / "one_line_1e6.plt", std::ios::binary);
        Figure(file, 1, 1000000, 1);
    }
    {
        std::ofstream file(dir / "one_line_1e7.plt", std::ios::binary);
        Figure(file, 1, 10000000, 1);
    }
    for (const int figures : {1000, 10000}) {
        std::ofstream file(dir /
                               (figures == 1000 ? "many_figures_1e3.plt" : "many_figures_1e4.plt"),
                           std::ios::binary);
        for (int f = 1; f <= figures; ++f)
            Figure(file, f, 100, 1);
    }
    for (const auto& [name, points, shape] :
         {std::tuple("gentle_1e6.plt", 1000000L, Shape::Gentle),
          std::tuple("gentle_1e7.plt", 10000000L, Shape::Gentle),
          std::tuple("noisy_1e5.plt", 100000L, Shape::Noisy),
          std::tuple("noisy_1e6.plt", 1000000L, Shape::Noisy),
          std::tuple("noisy_1e7.plt", 10000000L, Shape::Noisy)}) {
        std::ofstream file(dir / name, std::ios::binary);
        Figure(file, 1, points, 1, shape);
    }
    {
        // Work for every job: 10^5 noisy points a figure.
        std::ofstream file(dir / "many_noisy_1e5.plt", std::ios::binary);
        for (int f = 1; f <= 64; ++f)
            Figure(file, f, 100000, 1, Shape::Noisy);
    }
    WriteDefaults(dir, 10000);
    // Figures whose graphics defaults differ, each in a run directory of its own.
    std::filesystem::create_directories(dir / "polar");
    {
        std::ofstream file(dir / "polar" / "polar_noisy_1e6.plt", std::ios::binary);
        Figure(file, 1, 1000000, 1, Shape::Polar);
    }
    WriteDefaults(dir / "polar", 1, true);
    std::filesystem::create_directories(dir / "lines");
    {
        std::ofstream file(dir / "lines" / "lines_1e4.plt", std::ios::binary);
        Figure(file, 1, 100, 10000, Shape::Noisy);
    }
    WriteDefaults(dir / "lines", 1, false, 10000);
    return 0;
}

// The main window's figure list as pictures: many small figures and some large ones, one of
// them on the first screen.
int Thumbnails(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    {
        std::ofstream file(dir / "thumbnails.plt", std::ios::binary);
        for (int f = 1; f <= 1000; ++f) {
            if (f % 100 == 3)
                Figure(file, f, 1000000, 1, Shape::Noisy);
            else
                Figure(file, f, 1000, 1, Shape::Gentle);
        }
    }
    WriteDefaults(dir, 1000);
    return 0;
}

// A plain program's floor for an output of that size: 256 KB blocks, as OutputFile writes them;
// synced, the floor of a file that is on the disk when the program ends, as ours are.
int Write(const std::string& path, long long bytes, bool synced) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    const std::string block(1 << 18, 'x');
    while (bytes > 0) {
        const auto n = static_cast<std::size_t>(std::min<long long>(bytes, block.size()));
        if (::write(fd, block.data(), n) != static_cast<ssize_t>(n))
            throw std::runtime_error("cannot write " + path);
        bytes -= static_cast<long long>(n);
    }
    if (synced && ::fdatasync(fd) != 0) throw std::runtime_error("cannot sync " + path);
    return ::close(fd) == 0 ? 0 : 1;
}

// The floor of an export's placing: plain processes that share the files out, each writing its
// files one after the other with the same guarantees as ours (whole under a new name, synced
// before the name points to it).
int Place(const std::filesystem::path& from, const std::filesystem::path& to, int processes) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::filesystem::create_directories(to);
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (int k = 0; k < processes; ++k) {
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("cannot fork");
        if (child > 0) {
            children.push_back(child);
            continue;
        }
        for (std::size_t i = static_cast<std::size_t>(k); i < files.size();
             i += static_cast<std::size_t>(processes)) {
            const std::string target = (to / files[i].first).string();
            const std::string temporary = target + ".new";
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            const std::string& bytes = files[i].second;
            if (fd < 0 ||
                ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
                ::fdatasync(fd) != 0 || ::close(fd) != 0 ||
                ::rename(temporary.c_str(), target.c_str()) != 0)
                ::_exit(1);
        }
        ::_exit(0);
    }
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    std::printf("%.3f\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return failed == 0 ? 0 : 1;
}

int Load(const std::string& path, int figNo) {
    PlotDirectory directory;
    ScanPlotFile(path, directory);
    GraphicsDefaults defaults;
    defaults.grfMaxLines = directory.maxLineCount;
    LoadedFigure figure;
    NullMessages messages;
    LoadFigure(path, figNo, directory, defaults, figure, messages);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("points %zu peak_rss_kb %ld\n", figure.x.size(), usage.ru_maxrss);
    return figNo == -1 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "generate" && argc == 3) return Generate(argv[2]);
        if (mode == "thumbnails" && argc == 3) return Thumbnails(argv[2]);
        if (mode == "load" && argc == 4) return Load(argv[2], std::stoi(argv[3]));
        if (mode == "write" && argc == 4) return Write(argv[2], std::stoll(argv[3]), false);
        if (mode == "write-synced" && argc == 4) return Write(argv[2], std::stoll(argv[3]), true);
        if (mode == "place" && argc == 5) return Place(argv[2], argv[3], std::stoi(argv[4]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: %s generate DIR | thumbnails DIR | load FILE FIGURE | write FILE BYTES | "
                 "write-synced "
                 "FILE BYTES | place FROM TO PROCESSES\n",
                 argv[0]);
    return 2;
}
