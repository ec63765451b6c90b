#pragma once

#include "render/ExportFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace curvista {

enum class RunMode { Desktop, List, Export, PrintAll, Help, Version };

// The most figures exported at once: each job holds one output open among the files waiting to
// be put in place, and the table of unfinished outputs that a signal removes
// (render/OutputFile.cpp) has room for them all.
inline constexpr int kMostJobs = 64;

struct CommandLine {
    RunMode mode = RunMode::Desktop;
    std::optional<std::string> workDir;
    std::optional<std::string> plotFile;
    ExportFormat exportFormat = ExportFormat::Hpgl; // of --export
    int figure = 0;                                 // 0: all
    int jobs = 0;             // figures exported at once; 0: as many as there are cores
    int dpi = kDefaultPngDpi; // of --export png
    std::optional<std::string> outputDir;
    std::optional<std::string> paper;       // letter, a4 or legal
    bool colour = false;                    // paper in the line colours
    std::optional<std::string> compareFile; // another run's plot file drawn beneath each figure
};

// Parses the arguments after the program name. A bad command line gives a one-line error text
// and no value.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

// What --help shows.
std::string HelpText();

} // namespace curvista
