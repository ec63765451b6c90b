#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace curvista {

const char* const kUsage =
    "Usage: curvista [--workdir DIR] [--plot-file FILE | FILE]\n"
    "       curvista --list [--workdir DIR] [--plot-file FILE | FILE]\n"
    "       curvista --export hpgl|pdf|svg|png [--figure N|all] [--output DIR] [--paper NAME]\n"
    "                [--colour] [--jobs N]\n"
    "       curvista --print-all [--output DIR] [--paper NAME] [--colour]\n"
    "\n"
    "Plots the figures of an engineering plot data file. Without a mode the desktop program\n"
    "opens. Every mode takes --workdir and the plot file.\n"
    "\n"
    "  --list            print the figure directory and exit: one line per figure with\n"
    "                    number, dummy flag, polar flag, text lines, largest point count\n"
    "                    and caption, separated by tabs\n"
    "  --export FORMAT   write figures without opening a window: hpgl writes FIGURE<n>.HP as\n"
    "                    the page window's HPGL button does; pdf, svg and png draw the printed\n"
    "                    page into FIGURE<n>.pdf, .svg, .png\n"
    "  --figure N|all    the figure to export (default: every non-dummy figure)\n"
    "  --jobs N          export N figures at once, 1 to 64 (default: one a core); the files\n"
    "                    and messages are those of one at a time\n"
    "  --output DIR      where exported files and print-all pages go (default: the working\n"
    "                    directory)\n"
    "  --paper NAME      letter, a4 or legal (default: the default printer's paper, else\n"
    "                    letter)\n"
    "  --colour          draw the printed page (printer, pdf, svg, png) in the figure's line\n"
    "                    colours, as the screen does, instead of black\n"
    "  --print-all       print all plots four to a page: one job per page on the default\n"
    "                    printer, or PAGE<k>.pdf files with --output\n"
    "  --workdir DIR     run in DIR, where CONFIG.DAT, CONFIGW.PLT and CONFIGW.POL are\n"
    "                    (default: the current directory)\n"
    "  --plot-file FILE  use FILE instead of the plot file named in CONFIG.DAT; a FILE\n"
    "                    without the option does the same (after --, a FILE may start\n"
    "                    with -)\n"
    "  --help            show this text\n"
    "  --version         show the version\n"
    "\n"
    "Every file is written whole or not at all: on a failure an existing file of that name\n"
    "stays as it was.\n"
    "\n"
    "Exit status: 0 done; 1 a data-file error, a figure that could not be drawn in full or a\n"
    "file that could not be written (its message on stderr); 2 a bad command line (an unknown\n"
    "option, a missing or empty value, two modes, or an option the mode does not use).\n";

namespace {

const char* ModeOption(RunMode mode) {
    switch (mode) {
    case RunMode::List:
        return "--list";
    case RunMode::Export:
        return "--export";
    case RunMode::PrintAll:
        return "--print-all";
    case RunMode::Desktop:
    case RunMode::Help:
    case RunMode::Version:
        break;
    }
    return "the desktop program";
}

// Whether an option that shapes drawn output means anything in the mode.
bool ModeUses(RunMode mode, const std::string& option) {
    if (option == "--figure" || option == "--jobs") return mode == RunMode::Export;
    return mode == RunMode::Export || mode == RunMode::PrintAll; // --output, --paper, --colour
}

} // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    std::optional<std::string> figure, jobs;
    std::optional<std::string> modeOption;
    std::vector<std::string> seen; // options given, each at most once
    bool help = false, version = false, optionsEnd = false;
    auto fail = [&](std::string text) {
        error = std::move(text);
        return std::nullopt;
    };
    auto takePlotFile = [&](const std::string& file) {
        if (line.plotFile) {
            error = "the plot file is given twice (" + *line.plotFile + " and " + file + ")";
            return false;
        }
        line.plotFile = file;
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word that is no option names the plot file, as --plot-file does: the way a file
        // manager or a shell hands a file to the program.
        if (optionsEnd || arg.empty() || arg[0] != '-') {
            if (arg.empty()) return fail("the plot file is an empty text");
            if (!takePlotFile(arg)) return std::nullopt;
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        const bool known = arg == "--list" || arg == "--help" || arg == "-h" ||
                           arg == "--version" || arg == "--print-all" || arg == "--export" ||
                           arg == "--figure" || arg == "--jobs" || arg == "--output" ||
                           arg == "--colour" || arg == "--paper" || arg == "--workdir" ||
                           arg == "--plot-file";
        if (!known) return fail("unknown argument " + arg);
        const std::string name = arg == "-h" ? "--help" : arg;
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return fail("option " + name + " is given twice");
        seen.push_back(name);
        auto mode = [&](RunMode next) {
            if (modeOption) {
                error = "options " + *modeOption + " and " + name + " cannot be used together";
                return false;
            }
            modeOption = name;
            line.mode = next;
            return true;
        };
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            if (args[i + 1].empty()) {
                error = "option " + name + " needs a value, not an empty text";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::optional<std::string> format;
        bool ok = true;
        if (name == "--list") {
            ok = mode(RunMode::List);
        } else if (name == "--help") {
            help = true;
        } else if (name == "--version") {
            version = true;
        } else if (name == "--print-all") {
            ok = mode(RunMode::PrintAll);
        } else if (name == "--export") {
            ok = mode(RunMode::Export) && value(format);
            if (ok && *format != "hpgl" && *format != "pdf" && *format != "svg" && *format != "png")
                return fail("unknown export format " + *format + " (hpgl, pdf, svg or png)");
            if (ok) line.exportFormat = *format;
        } else if (name == "--figure") {
            ok = value(figure);
        } else if (name == "--jobs") {
            ok = value(jobs);
        } else if (name == "--output") {
            ok = value(line.outputDir);
        } else if (name == "--paper") {
            ok = value(line.paper);
            if (ok && *line.paper != "letter" && *line.paper != "a4" && *line.paper != "legal")
                return fail("unknown paper " + *line.paper + " (letter, a4 or legal)");
        } else if (name == "--colour") {
            line.colour = true;
        } else if (name == "--workdir") {
            ok = value(line.workDir);
        } else {
            std::optional<std::string> file;
            ok = value(file) && takePlotFile(*file);
        }
        if (!ok) return std::nullopt;
    }
    // Help and version answer whatever else is asked; a mode takes only its own options.
    if (help || version) {
        line.mode = help ? RunMode::Help : RunMode::Version;
        return line;
    }
    for (const std::string option : {"--figure", "--jobs", "--output", "--paper", "--colour"}) {
        if (std::find(seen.begin(), seen.end(), option) != seen.end() &&
            !ModeUses(line.mode, option))
            return fail("option " + option + " is not used with " + ModeOption(line.mode));
    }
    // The plotter draws each line with its own pen already.
    if (line.colour && line.exportFormat == "hpgl")
        return fail("option --colour is not used with --export hpgl");
    if (figure && *figure != "all") {
        const char* end = figure->data() + figure->size();
        const auto [ptr, ec] = std::from_chars(figure->data(), end, line.figure);
        if (ec != std::errc() || ptr != end || line.figure < 1)
            return fail("--figure takes a figure number or all, not " + *figure);
    }
    if (jobs) {
        const char* end = jobs->data() + jobs->size();
        const auto [ptr, ec] = std::from_chars(jobs->data(), end, line.jobs);
        if (ec != std::errc() || ptr != end || line.jobs < 1 || line.jobs > kMostJobs)
            return fail("--jobs takes a number from 1 to " + std::to_string(kMostJobs) + ", not " +
                        *jobs);
    }
    return line;
}

} // namespace curvista
