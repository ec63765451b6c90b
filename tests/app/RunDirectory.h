#pragma once

#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace curvista::test {

// The lines of a plot file of the given figures: 'd' a dummy, 'x' an x-y figure of one
// two-point line, 'p' the same with the polar marker, '2' a figure of two lines (more than the
// defaults of WriteRunDirectory provide for). Figure n's caption is caption(n), by default
// "Caption <n>"; its top title is "Top <n>" and its line ends at (1, 1).
inline std::vector<std::string> PlotFileLines(
    const std::string& figures, const std::function<std::string(int)>& caption = [](int n) {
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
    return plot;
}

// Writes the plot file name in dir of the given figures, as PlotFileLines makes them.
inline void WritePlotFile(
    const TempDir& dir, const std::string& name, const std::string& figures,
    const std::function<std::string(int)>& caption = [](int n) {
        return "Caption " + std::to_string(n);
    }) {
    dir.Write(name, PlotFileLines(figures, caption));
}

// The lines joined, each ended by CR LF, as TempDir::Write writes them.
inline std::string FileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Puts bytes in place of dir's file name as calculation programs do: written whole under
// another name, then renamed over the old file.
inline void ReplaceByRename(const TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string written = dir.WriteRaw(name + ".new", bytes);
    std::filesystem::rename(written, dir.path() / name);
}

// The lines of a GRFDEF.PAR of the given number of blocks, each of one line and fixed limits:
// x from 0 to xMax(f) for figure f (by default 1), y from 0 to 1.
inline std::vector<std::string> DefaultsLines(
    int blocks, const std::function<std::string(int)>& xMax = [](int) { return "1"; }) {
    std::vector<std::string> grf;
    for (int i = 1; i <= 15; ++i)
        grf.push_back("c");
    grf.push_back(std::to_string(blocks));
    for (int f = 1; f <= blocks; ++f)
        grf.insert(grf.end(), {"c", "c", "0, 1", "c", "0, " + xMax(f) + ", 0, 1", "c", "5, 5", "c",
                               "c", "c", "1", "c", "1, 1, 1, 1, line"});
    return grf;
}

// Makes dir a run directory with the demo's settings and a plot file DEMO.PLT of the given
// figures (as WritePlotFile makes them), with a defaults block of one line for each. Captions
// are "Caption <n>" for figure n.
inline void WriteRunDirectory(const TempDir& dir, const std::string& figures) {
    namespace fs = std::filesystem;
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL"})
        fs::copy_file(Demo(name), dir.path() / name, fs::copy_options::overwrite_existing);
    WritePlotFile(dir, "DEMO.PLT", figures);
    dir.Write("GRFDEF.PAR", DefaultsLines(static_cast<int>(figures.size())));
}

// A copy of the demo run directory in to, to change.
inline void CopyDemo(const std::filesystem::path& to) {
    for (const char* name : {"CONFIG.DAT", "CONFIGW.PLT", "CONFIGW.POL", "DEMO.PLT", "GRFDEF.PAR"})
        std::filesystem::copy_file(Demo(name), to / name);
}

// The demo's plot file with every y value 6 % higher, RUN2/DEMO.PLT in dir: a later run of the
// same calculation. Returns its path.
inline std::string LaterRun(const TempDir& dir) {
    std::istringstream demo(ReadAll(Demo("DEMO.PLT")));
    const std::regex point(R"re(^\s*([-0-9.eE+]+),\s*([-0-9.eE+]+)\s*$)re");
    std::vector<std::string> lines;
    std::smatch m;
    for (std::string line; std::getline(demo, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_match(line, m, point))
            line = m[1].str() + ", " + std::to_string(std::stod(m[2].str()) * 1.06);
        lines.push_back(line);
    }
    std::filesystem::create_directories(dir.path() / "RUN2");
    return dir.Write("RUN2/DEMO.PLT", lines);
}

// The pages of a PDF file as Qt's writer writes them: one page object each.
inline int PdfPageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

} // namespace curvista::test
