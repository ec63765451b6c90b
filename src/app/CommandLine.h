#pragma once

#include <optional>
#include <string>
#include <vector>

namespace curvista {

enum class RunMode { Desktop, List, Export, PrintAll, Help, Version };

struct CommandLine {
    RunMode mode = RunMode::Desktop;
    std::optional<std::string> workDir;
    std::optional<std::string> plotFile;
    std::string exportFormat; // hpgl, pdf, svg or png
    int figure = 0;           // 0: all
    std::optional<std::string> outputDir;
    std::optional<std::string> paper; // letter, a4 or legal
};

// Parses the arguments after the program name. A bad command line gives an error text and no
// value.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

} // namespace curvista
