#pragma once

#include <optional>
#include <string>
#include <vector>

namespace curvista {

enum class RunMode { List, Help, Version };

struct CommandLine {
    RunMode mode = RunMode::List;
    std::optional<std::string> workDir;
    std::optional<std::string> plotFile;
};

// Parses the arguments after the program name. A bad command line gives an error text and no
// value.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

} // namespace curvista
