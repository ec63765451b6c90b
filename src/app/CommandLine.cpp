#include "app/CommandLine.h"

namespace curvista {

const char* const kUsage =
    "Usage: curvista [--list] [--workdir DIR] [--plot-file FILE]\n"
    "\n"
    "Plots the figures of an engineering plot data file.\n"
    "\n"
    "  --list            print the figure directory and exit: one line per figure with\n"
    "                    number, dummy flag, polar flag, text lines, largest point count\n"
    "                    and caption, separated by tabs\n"
    "  --workdir DIR     run in DIR, where CONFIG.DAT, CONFIGW.PLT and CONFIGW.POL are\n"
    "                    (default: the current directory)\n"
    "  --plot-file FILE  use FILE instead of the plot file named in CONFIG.DAT\n"
    "  --help            show this text\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 done, 1 a data-file error (its message on stderr), 2 a bad command line.\n";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--list") {
            line.mode = RunMode::List;
        } else if (arg == "--help" || arg == "-h") {
            line.mode = RunMode::Help;
        } else if (arg == "--version") {
            line.mode = RunMode::Version;
        } else if (arg == "--workdir") {
            if (!value(line.workDir)) return std::nullopt;
        } else if (arg == "--plot-file") {
            if (!value(line.plotFile)) return std::nullopt;
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    return line;
}

} // namespace curvista
