#pragma once

#include "TestFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace curvista::test {

// Writes the plot file name in dir of the given figures: 'd' a dummy, 'x' an x-y figure of one
// two-point line, 'p' the same with the polar marker, '2' a figure of two lines (more than the
// defaults of WriteRunDirectory provide for). Figure n's caption is caption(n), by default
// "Caption <n>".
inline void WritePlotFile(
    const TempDir& dir, const std::string& name, const std::string& figures,
    const std::function<std::string(int)>& caption = [](int n) {
        return "Caption " + std::to_string(n);
    }) {
    std::vector<std::string> plot;
    int n = 0;
    for (const char kind : figures) {
        ++n;
        plot.insert(plot.end(), {kind == 'd' ? "DUMMY PLOT" : "Top " + std::to_string(n), "", "Y",
                                 kind == 'p' ? "POLAR" : "X", caption(n)});
        plot.insert(plot.end(),
                    {kind == '2' ? "LINES, 2" : "LINES, 1", "LINE 1, 2", "0, 0", "1, 1"});
        if (kind == '2') plot.insert(plot.end(), {"LINE 2, 2", "0, 1", "1, 0"});
    }
    dir.Write(name, plot);
}

// Makes dir a run directory with the demo's settings and a plot file DEMO.PLT of the given
// figures (as WritePlotFile makes them), with a defaults block of one line for each. Captions
// are "Caption <n>" for figure n.
inline void WriteRunDirectory(const TempDir& dir, const std::string& figures) {
    namespace fs = std::filesystem;
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL"})
        fs::copy_file(Demo(name), dir.path() / name, fs::copy_options::overwrite_existing);
    std::vector<std::string> grf;
    for (int i = 1; i <= 15; ++i)
        grf.push_back("c");
    grf.push_back(std::to_string(figures.size()));
    for (std::size_t f = 0; f < figures.size(); ++f)
        grf.insert(grf.end(), {"c", "c", "0, 1", "c", "0, 1, 0, 1", "c", "5, 5", "c", "c", "c", "1",
                               "c", "1, 1, 1, 1, line"});
    WritePlotFile(dir, "DEMO.PLT", figures);
    dir.Write("GRFDEF.PAR", grf);
}

} // namespace curvista::test
