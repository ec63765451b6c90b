// Reads a plot file, GRFDEF.PAR, CONFIGW.PLT and CONFIGW.POL with the program's readers, as a
// run does at start-up, and draws the first figures with the program's composition on the
// plotter (HP-GL) and on a recorded printer page.
//
// The input is the four files in that order, the first three each followed by the separator
// line "%%CURVISTA-NEXT-FILE%%" ended by LF; the line end before a separator ends its file's
// last line and stays in the file. A file the input does not reach is empty, and the last one
// runs to the end of the input. scripts/fuzz.sh builds the seed from examples/demo this way.
//
// The plotter output of each figure is bounded; passing the bound is a finding. Its fixed part
// is the ticks, numbers and polar grid, whose counts the driver caps per axis: some 16 000
// tick lines of 41 bytes and 1 000 numbers of under 100 bytes, well within kFixedOutputBytes.
// The rest grows with the files: per point a segment and at most one symbol, under 320 bytes
// for the 2 bytes a point takes at least in the plot file; per line a key symbol and its text;
// per word of a stacked title a label of some 30 bytes; all within kOutputBytesPerInputByte.
#include "FuzzSupport.h"
#include "RecordingCanvas.h"
#include "plot/FigureJobs.h"
#include "render/Hpgl.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

using namespace curvista;

constexpr std::string_view kSeparator = "\n%%CURVISTA-NEXT-FILE%%\n";
// Enough for the demo's ten figures, few enough that an input of many small figures with large
// division counts stays fast.
constexpr int kMaxFigures = 10;
constexpr std::size_t kFixedOutputBytes = 4 << 20;
constexpr std::size_t kOutputBytesPerInputByte = 256;

std::array<std::string_view, 4> SplitFiles(std::string_view input) {
    std::array<std::string_view, 4> files{};
    std::size_t i = 0;
    for (; i + 1 < files.size(); ++i) {
        const std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) break;
        files[i] = input.substr(0, at + 1);
        input.remove_prefix(at + kSeparator.size());
    }
    files[i] = input;
    return files;
}

MemoryFile InMemory(std::string_view bytes) {
    return MemoryFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// A broken promise of the driver: named on stderr, then a crash whose input libFuzzer keeps.
[[noreturn]] void Fail(int figure, const char* what) {
    std::fprintf(stderr, "Figure %d: %s\n", figure, what);
    __builtin_trap();
}

// Draws the figure on both devices and checks what the driver promises of any figure: the
// plotter output stays within limit, the devices agree on how much of the figure they show,
// and one not drawn at all touches neither.
void DrawBoth(Program& program, const FigureInView& view, std::size_t limit, Messages& messages) {
    std::size_t written = 0;
    HpglWriter writer([&](std::string_view bytes) {
        written += bytes.size();
        if (written > limit) Fail(view.number, "the plotter output passed its bound");
    });
    const DrawResult plotted = DrawFigureOnPlotter(program, view, writer, kLetter, messages);
    writer.Flush();
    test::RecordingCanvas page;
    const DrawResult printed = DrawFigureOnCanvas(program, view, page, kLetter, messages);
    if (plotted.drawn != printed.drawn || plotted.message != printed.message)
        Fail(view.number, "the plotter and the printer drawings differ in what they show");
    if (plotted.drawn == Drawn::Nothing && (written != 0 || !page.calls.empty()))
        Fail(view.number, "a figure not drawn touched a device");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    const MemoryFile plotFile = InMemory(files[0]);
    const MemoryFile grfdef = InMemory(files[1]);
    const MemoryFile pltSettings = InMemory(files[2]);
    const MemoryFile polSettings = InMemory(files[3]);
    const std::size_t limit = kFixedOutputBytes + kOutputBytesPerInputByte * size;

    Program program;
    DataFiles& d = program.data;
    d.paths.plotFileName = plotFile.path();
    QuietMessages messages;
    try {
        ReadPltSettings(pltSettings.path(), d.plt);
        ScanPlotFile(d.paths.plotFileName, d.directory);
        int blocks = 0;
        ReadGraphicsDefaults(grfdef.path(), d.directory.figCount, d.defaults, messages, blocks);
        if (d.directory.anyPolar == 1) ReadPolSettings(polSettings.path(), d.pol);
        for (int f = 1; f <= std::min(d.directory.figCount, kMaxFigures); ++f) {
            PreparedFigure prepared;
            if (!LoadFigureForDrawing(d, f, prepared, messages, true)) continue;
            DrawBoth(program, ViewOf(f, prepared), limit, messages);
        }
    } catch (const DataFileError&) {
    } catch (const ReadError&) {
    }
    return 0;
}
