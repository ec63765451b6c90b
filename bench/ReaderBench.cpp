// Throughput of the plot-file readers on the files curvista_bench_tool writes. The directory
// comes from CURVISTA_BENCH_DIR (default bench-data).

#include "data/GraphicsDefaults.h"
#include "data/PlotFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace curvista;

namespace {

std::string DataFile(const char* name) {
    const char* dir = std::getenv("CURVISTA_BENCH_DIR");
    return (std::filesystem::path(dir ? dir : "bench-data") / name).string();
}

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
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LoadFigure(benchmark::State& state, const char* name) {
    const std::string path = DataFile(name);
    PlotDirectory directory;
    ScanPlotFile(path, directory);
    GraphicsDefaults defaults;
    defaults.grfMaxLines = directory.maxLineCount;
    LoadedFigure figure;
    QuietMessages messages;
    for (auto _ : state) {
        int figNo = 1;
        LoadFigure(path, figNo, directory, defaults, figure, messages);
        benchmark::DoNotOptimize(figure.x.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(figure.x.size()));
}

} // namespace

BENCHMARK_CAPTURE(BM_ScanPlotFile, one_line_1e7, "one_line_1e7.plt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanPlotFile, many_figures_1e4, "many_figures_1e4.plt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFigure, one_line_1e6, "one_line_1e6.plt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFigure, one_line_1e7, "one_line_1e7.plt")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
