#pragma once

#include "TestFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace curvista::test {

// Makes dir a run directory with the demo's settings and a plot file DEMO.PLT of the given
// figures ('d' a dummy, 'x' an x-y figure of one two-point line), with a defaults block for
// each. Captions are "Caption <n>" for figure n.
inline void WriteRunDirectory(const TempDir& dir, const std::string& figures) {
    namespace fs = std::filesystem;
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL"})
        fs::copy_file(Demo(name), dir.path() / name, fs::copy_options::overwrite_existing);
    std::vector<std::string> plot, grf;
    for (int i = 1; i <= 15; ++i)
        grf.push_back("c");
    grf.push_back(std::to_string(figures.size()));
    int n = 0;
    for (const char kind : figures) {
        ++n;
        plot.insert(plot.end(),
                    {kind == 'd' ? "DUMMY PLOT" : "Top " + std::to_string(n), "", "Y", "X",
                     "Caption " + std::to_string(n), "LINES, 1", "LINE 1, 2", "0, 0", "1, 1"});
        grf.insert(grf.end(), {"c", "c", "0, 1", "c", "0, 1, 0, 1", "c", "5, 5", "c", "c", "c", "1",
                               "c", "1, 1, 1, 1, line"});
    }
    dir.Write("DEMO.PLT", plot);
    dir.Write("GRFDEF.PAR", grf);
}

} // namespace curvista::test
