// Throughput of the plot-file readers on the files curvista_bench_tool writes. The directory
// comes from CURVISTA_BENCH_DIR (default bench-data).

#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace curvista;

namespace {

// Each benchmark finds its file through DataFile, prepares outside the timed loop and repeats one
// read inside it, then turns its count into a rate: bytes for the scan, points for the load and
// the baseline. LoadFigure works from the directory a scan fills, so BM_LoadFigure scans once
// beforehand, untimed. The baseline uses none of the program's readers, which makes its points per
// second comparable with those of a load of the same file.
std::string DataFile(const char* name) {
    const char* dir = std::getenv("CURVISTA_BENCH_DIR");
    return (std::filesystem::path(dir ? dir : "bench-data") / name).string();
}

// Drops the warnings, so that printing them takes no part in the measured time.
class QuietMessages : public Messages {
public:
    void Warning(const std::string&) override {}
};

void BM_ScanPlotFile(benchmark::State& state, const char* name) {
    const std::string path = DataFile(name);
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    PlotDirectory directory;
    for (auto _ : state) {
        ScanPlotFile(path, directory);
        benchmark::DoNotOptimize(directory.figCount);
    }
    // Each pass counts as the whole file, whatever the scan found in it.
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LoadFigure(benchmark::State& state, const char* name, int figNo) {
    const std::string path = DataFile(name);
    PlotDirectory directory;
    ScanPlotFile(path, directory);
    GraphicsDefaults defaults;
    // Taken from the scan, so it has to follow ScanPlotFile and precede the first load.
    defaults.grfMaxLines = directory.maxLineCount;
    LoadedFigure figure;
    QuietMessages messages;
    for (auto _ : state) {
        LoadFigure(path, figNo, directory, defaults, figure, messages);
        benchmark::DoNotOptimize(figure.x.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(figure.x.size()));
}

// The floor for loading: one from_chars pair per line over the file read in large blocks, no
// reader, no checks.
void BM_FromCharsBaseline(benchmark::State& state, const char* name) {
    const std::string path = DataFile(name);
    std::vector<char> buffer(1 << 20);
    std::int64_t points = 0;
    for (auto _ : state) {
        // Restarted in each pass: after the loop it holds the points of one pass, which the item
        // count multiplies by the iterations.
        points = 0;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        // New in each pass, so growing them is part of the floor.
        std::vector<float> x, y;
        std::size_t kept = 0;
        for (;;) {
            const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
            if (got == 0) break;
            const char* p = buffer.data();
            const char* end = p + kept + got;
            for (;;) {
                const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
                if (!nl) break;
                float a = 0, b = 0;
                const auto first = std::from_chars(p, nl, a);
                const char* q = first.ptr;
                while (q < nl && (*q == ',' || *q == ' '))
                    ++q;
                if (std::from_chars(q, nl, b).ec == std::errc()) {
                    x.push_back(a);
                    y.push_back(b);
                    ++points;
                }
                p = nl + 1;
            }
            // A block can end inside a line. If "1000.5, 3" is left over, its 9 bytes move to the
            // front and the next fread continues at offset 9; memmove, as the two ranges may
            // overlap.
            kept = static_cast<std::size_t>(end - p);
            std::memmove(buffer.data(), p, kept);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

} // namespace

BENCHMARK_CAPTURE(BM_FromCharsBaseline, one_line_1e7, "one_line_1e7.plt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanPlotFile, one_line_1e7, "one_line_1e7.plt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanPlotFile, many_figures_1e4, "many_figures_1e4.plt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFigure, one_line_1e6, "one_line_1e6.plt", 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFigure, one_line_1e7, "one_line_1e7.plt", 1)
    ->Unit(benchmark::kMillisecond);
// The last of many figures: a load reads its own figure only, wherever it is in the file.
BENCHMARK_CAPTURE(BM_LoadFigure, last_of_1e4_figures, "many_figures_1e4.plt", 10000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
