#include "app/CommandLine.h"

#include <charconv>

namespace curvista {

const char* const kUsage =
    "Usage: curvista [--workdir DIR] [--plot-file FILE]\n"
    "       curvista --list [--workdir DIR] [--plot-file FILE]\n"
    "       curvista --export hpgl|pdf|svg|png [--figure N|all] [--output DIR] [--paper NAME]\n"
    "       curvista --print-all [--output DIR] [--paper NAME]\n"
    "\n"
    "Plots the figures of an engineering plot data file. Without a mode the desktop program\n"
    "opens.\n"
    "\n"
    "  --list            print the figure directory and exit: one line per figure with\n"
    "                    number, dummy flag, polar flag, text lines, largest point count\n"
    "                    and caption, separated by tabs\n"
    "  --export FORMAT   write figures without opening a window: hpgl writes FIGURE<n>.HP as\n"
    "                    the page window's HPGL button does; pdf, svg and png draw the printed\n"
    "                    page into FIGURE<n>.pdf, .svg, .png\n"
    "  --figure N|all    the figure to export (default: every non-dummy figure)\n"
    "  --output DIR      where exported files and print-all pages go (default: the working\n"
    "                    directory)\n"
    "  --paper NAME      letter, a4 or legal (default: the default printer's paper, else\n"
    "                    letter)\n"
    "  --print-all       print all plots four to a page: one job per page on the default\n"
    "                    printer, or PAGE<k>.pdf files with --output\n"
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
    std::optional<std::string> figure;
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
        std::optional<std::string> format;
        if (arg == "--list") {
            line.mode = RunMode::List;
        } else if (arg == "--help" || arg == "-h") {
            line.mode = RunMode::Help;
        } else if (arg == "--version") {
            line.mode = RunMode::Version;
        } else if (arg == "--print-all") {
            line.mode = RunMode::PrintAll;
        } else if (arg == "--export") {
            if (!value(format)) return std::nullopt;
            if (*format != "hpgl" && *format != "pdf" && *format != "svg" && *format != "png") {
                error = "unknown export format " + *format + " (hpgl, pdf, svg or png)";
                return std::nullopt;
            }
            line.mode = RunMode::Export;
            line.exportFormat = *format;
        } else if (arg == "--figure") {
            if (!value(figure)) return std::nullopt;
        } else if (arg == "--output") {
            if (!value(line.outputDir)) return std::nullopt;
        } else if (arg == "--paper") {
            if (!value(line.paper)) return std::nullopt;
            if (*line.paper != "letter" && *line.paper != "a4" && *line.paper != "legal") {
                error = "unknown paper " + *line.paper + " (letter, a4 or legal)";
                return std::nullopt;
            }
        } else if (arg == "--workdir") {
            if (!value(line.workDir)) return std::nullopt;
        } else if (arg == "--plot-file") {
            if (!value(line.plotFile)) return std::nullopt;
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    if (figure && *figure != "all") {
        const char* end = figure->data() + figure->size();
        const auto [ptr, ec] = std::from_chars(figure->data(), end, line.figure);
        if (ec != std::errc() || ptr != end || line.figure < 1) {
            error = "--figure takes a figure number or all, not " + *figure;
            return std::nullopt;
        }
    }
    return line;
}

} // namespace curvista
