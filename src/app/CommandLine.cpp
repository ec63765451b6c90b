#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string_view>

namespace curvista {

namespace {

// The modes an option is used in, a bit each. An export of the plotter file is apart from one of
// the printed page: the plotter draws each line with its own pen already, so it takes no
// --colour. Of the printed page only the PNG has a resolution of its own. The values are not
// drawn: they take no paper.
using Modes = unsigned;
constexpr Modes kDesktop = 1, kList = 2, kVectorExport = 4, kPlotterExport = 8, kPrintAll = 16,
                kPngExport = 32, kValuesExport = 64;
constexpr Modes kPageExport = kVectorExport | kPngExport;
constexpr Modes kDrawnExport = kPageExport | kPlotterExport;
constexpr Modes kExport = kDrawnExport | kValuesExport;
constexpr Modes kEveryMode = kDesktop | kList | kExport | kPrintAll;

constexpr std::size_t kWidth = 100; // of the help text
constexpr std::size_t kColumn = 20; // where the options' texts start

constexpr std::array<std::string_view, 3> kPaperNames{"letter", "a4", "legal"};

// The names in a sentence: "a, b or c".
template <typename Names> std::string OneOf(const Names& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    return out;
}

std::vector<std::string_view> FormatNames() {
    std::vector<std::string_view> names;
    for (const ExportFormatInfo& info : kExportFormats)
        names.push_back(info.name);
    return names;
}

// A whole number from first to last, or nothing for any other text.
std::optional<int> Number(const std::string& text, int first, int last) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc() || ptr != end || number < first || number > last) return std::nullopt;
    return number;
}

// One option of the command line: how it is written, what it takes, the modes that use it and
// its line in the help. What it gives goes into the command line through take (none for the
// options that only select a mode), which returns what is wrong with the value, or nothing.
struct Option {
    std::string names;              // for the parser: "-h,--help"; the last is the option's name
    std::string value;              // the value's name in the help; empty for an option without
    Modes modes;                    // the modes that use it
    std::optional<RunMode> selects; // the mode it selects
    std::string help;
    std::string (*take)(CommandLine& line, const std::string& value);
    bool bare = false; // the value may also stand alone, without the option: the plot file

    std::string Name() const { return names.substr(names.rfind(',') + 1); }
};

const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--list", "", kList, RunMode::List,
         "print the figure directory and exit: one line per figure with number, dummy flag, polar "
         "flag, text lines, largest point count and caption, separated by tabs",
         nullptr},
        {"--export", "FORMAT", kExport, RunMode::Export,
         "write figures without opening a window: hpgl writes FIGURE<n>.HP as the page window's "
         "HPGL button does; pdf, svg and png draw the printed page into FIGURE<n>.pdf, .svg, .png; "
         "csv writes the values into FIGURE<n>.csv, a header row of the key texts and then a row "
         "per point, each value with the digits of the plot file",
         [](CommandLine& line, const std::string& value) {
             const auto format = ExportFormatByName(value);
             if (!format)
                 return "unknown export format " + value + " (" + OneOf(FormatNames()) + ")";
             line.exportFormat = *format;
             return std::string();
         }},
        {"--print-all", "", kPrintAll, RunMode::PrintAll,
         "print all plots four to a page: one job per page on the default printer, or PAGE<k>.pdf "
         "files with --output",
         nullptr},
        {"--figure", "N|all", kExport, std::nullopt,
         "the figure to export (default: every non-dummy figure)",
         [](CommandLine& line, const std::string& value) {
             if (value == "all") return std::string();
             const auto figure = Number(value, 1, std::numeric_limits<int>::max());
             if (!figure) return "--figure takes a figure number or all, not " + value;
             line.figure = *figure;
             return std::string();
         }},
        {"--jobs", "N", kExport, std::nullopt,
         "export N figures at once, 1 to " + std::to_string(kMostJobs) +
             " (default: one a core); the files and messages are those of one at a time",
         [](CommandLine& line, const std::string& value) {
             const auto jobs = Number(value, 1, kMostJobs);
             if (!jobs)
                 return "--jobs takes a number from 1 to " + std::to_string(kMostJobs) + ", not " +
                        value;
             line.jobs = *jobs;
             return std::string();
         }},
        {"--dpi", "N", kPngExport, std::nullopt,
         "the resolution of png, " + std::to_string(kLeastPngDpi) + " to " +
             std::to_string(kMostPngDpi) + " dots an inch (default: " +
             std::to_string(kDefaultPngDpi) + "); lines stay a 150th of an inch wide",
         [](CommandLine& line, const std::string& value) {
             const auto dpi = Number(value, kLeastPngDpi, kMostPngDpi);
             if (!dpi)
                 return "--dpi takes a number from " + std::to_string(kLeastPngDpi) + " to " +
                        std::to_string(kMostPngDpi) + ", not " + value;
             line.dpi = *dpi;
             return std::string();
         }},
        {"--output", "DIR", kExport | kPrintAll, std::nullopt,
         "where exported files and print-all pages go (default: the working directory)",
         [](CommandLine& line, const std::string& value) {
             line.outputDir = value;
             return std::string();
         }},
        {"--paper", "NAME", kDrawnExport | kPrintAll, std::nullopt,
         OneOf(kPaperNames) + " (default: the default printer's paper, else letter)",
         [](CommandLine& line, const std::string& value) {
             if (std::find(kPaperNames.begin(), kPaperNames.end(), value) == kPaperNames.end())
                 return "unknown paper " + value + " (" + OneOf(kPaperNames) + ")";
             line.paper = value;
             return std::string();
         }},
        {"--colour", "", kPageExport | kPrintAll, std::nullopt,
         "draw the printed page (printer, pdf, svg, png) in the figure's line colours, as the "
         "screen does, instead of black; not with hpgl, whose pens carry the colours already",
         [](CommandLine& line, const std::string&) {
             line.colour = true;
             return std::string();
         }},
        {"--compare", "FILE", kPageExport | kPrintAll, std::nullopt,
         "draw each figure over the figure of the same number from FILE, another run's plot "
         "file, in lighter lines with its key texts marked with the run's name (FILE's "
         "directory, or FILE when it is beside the plot file); not with hpgl, whose one pen "
         "could not tell the runs apart, nor csv",
         [](CommandLine& line, const std::string& value) {
             line.compareFile = value;
             return std::string();
         }},
        {"--workdir", "DIR", kEveryMode, std::nullopt,
         "run in DIR, where CONFIG.DAT, CONFIGW.PLT and CONFIGW.POL are (default: the current "
         "directory)",
         [](CommandLine& line, const std::string& value) {
             line.workDir = value;
             return std::string();
         }},
        {"--plot-file", "FILE", kEveryMode, std::nullopt,
         "use FILE, taken from the directory the program was started in, instead of the plot "
         "file named in CONFIG.DAT; a FILE without the option does the same (after --, a FILE "
         "may start with -)",
         [](CommandLine& line, const std::string& value) {
             line.plotFile = value;
             return std::string();
         },
         true},
        {"-h,--help", "", kEveryMode, RunMode::Help, "show this text and exit", nullptr},
        {"--version", "", kEveryMode, RunMode::Version, "show the version and exit", nullptr},
    };
    return options;
}

Modes ModesOf(RunMode mode) {
    switch (mode) {
    case RunMode::Desktop:
        return kDesktop;
    case RunMode::List:
        return kList;
    case RunMode::Export:
        return kExport;
    case RunMode::PrintAll:
        return kPrintAll;
    case RunMode::Help:
    case RunMode::Version:
        break;
    }
    return kEveryMode;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The words in lines of at most width columns: the first line after first, the others after
// indent.
std::string Wrap(const std::vector<std::string>& words, const std::string& first,
                 const std::string& indent, std::size_t width = kWidth) {
    std::string out = first;
    std::size_t column = first.size();
    bool lineEmpty = true;
    for (const std::string& word : words) {
        if (!lineEmpty && column + 1 + word.size() > width) {
            out += '\n' + indent;
            column = indent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out;
}

std::string Paragraph(const std::string& text) {
    return Wrap(Words(text), "", "");
}

// The synopsis, a line a mode. The first, the desktop program's, names the options that every
// mode takes; the others name their mode's option and the options that only some modes take.
// The options of the PNG alone follow on a line of their own, "..." standing for the export's.
std::string Synopsis() {
    std::string out;
    for (const RunMode mode :
         {RunMode::Desktop, RunMode::List, RunMode::Export, RunMode::PrintAll}) {
        // A line too long for the width goes on under the mode, never within an option.
        std::vector<std::string> mine, png;
        for (const Option& option : Options()) {
            std::string word = option.Name();
            if (!option.value.empty()) word += ' ' + option.value;
            if (option.selects == mode) mine.insert(mine.begin(), word);
            if (option.selects || !(option.modes & ModesOf(mode)) ||
                (mode != RunMode::Desktop && option.modes == kEveryMode))
                continue;
            if (option.bare) word += " | " + option.value;
            (option.modes == kPngExport ? png : mine).push_back('[' + word + ']');
        }
        const std::string prefix = out.empty() ? "Usage: curvista " : "  or:  curvista ";
        const std::string under(prefix.size(), ' ');
        out += Wrap(mine, prefix, under) + '\n';
        if (!png.empty()) {
            png.insert(png.begin(), "--export png ...");
            out += Wrap(png, "  or:  curvista ", under) + '\n';
        }
    }
    return out;
}

// The help: the synopsis, what the program does, the options and the footer.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter() { column_width(kColumn); }

    std::string make_help(const CLI::App* app, std::string,
                          CLI::AppFormatMode mode) const override {
        std::string options = make_groups(app, mode);
        options.erase(options.find_last_not_of('\n') + 1);
        return Synopsis() + '\n' + make_description(app) + options + "\n\n" + make_footer(app);
    }

    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        std::string name = Formatter::make_option_name(option, positional);
        for (std::size_t comma = name.find(','); comma != std::string::npos;
             comma = name.find(',', comma + 2))
            name.insert(comma + 1, " ");
        return name;
    }
};

// The parser of the options: every option keeps each value it is given, in order, and the
// program's own help is the only one.
struct Parser {
    CLI::App app;
    std::map<const CLI::Option*, std::pair<const Option*, bool>> options; // option, bare

    Parser() {
        app.name("curvista");
        app.description(
            Paragraph("Plots the figures of an engineering plot data file. Without a mode the "
                      "desktop program opens; every mode takes the options of the first line. "
                      "Every file is written whole or not at all: on a failure an existing file "
                      "of that name stays as it was."));
        const auto status = [](const char* code, const char* meaning) {
            return "\n" + Wrap(Words(meaning), std::string("  ") + code + "  ", "     ");
        };
        app.footer(
            "Exit status:" + status("0", "done") +
            status("1", "what a file, its data or the system refused, its message on stderr: a "
                        "file or directory missing, unreadable or malformed, a plot file changed "
                        "while it was read, a figure the plot file does not have or that could "
                        "not be drawn in full, an output that could not be written") +
            status("2", "a bad command line (an unknown option, a missing, empty or bad value, two "
                        "modes, or an option the mode does not use), or no display the desktop "
                        "program can open"));
        app.set_help_flag();
        app.allow_extras();
        app.formatter(std::make_shared<HelpFormatter>());
        for (const Option& option : Options()) {
            const std::string help = Wrap(Words(option.help), "", "", kWidth - kColumn);
            CLI::Option* added =
                option.value.empty()
                    ? app.add_flag(option.names, help)
                    : app.add_option(option.names, help)->option_text(option.value);
            added->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            options[added] = {&option, false};
            if (option.bare) {
                CLI::Option* bare = app.add_option(option.value)
                                        ->expected(0, CLI::detail::expected_max_vector_size)
                                        ->allow_extra_args()
                                        ->group("");
                options[bare] = {&option, true};
            }
        }
    }
};

bool TakesValue(const std::string& name) {
    for (const Option& option : Options())
        if (option.Name() == name) return !option.value.empty();
    return false;
}

} // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    // --help and --version answer whatever else is given (after -- they are plot files).
    const auto plotFilesOnly = std::find(args.begin(), args.end(), "--");
    const auto asked = [&](std::initializer_list<std::string_view> names) {
        return std::any_of(args.begin(), plotFilesOnly, [&](const std::string& arg) {
            return std::find(names.begin(), names.end(), arg) != names.end();
        });
    };
    if (asked({"--help", "-h"}) || asked({"--version"})) {
        CommandLine line;
        line.mode = asked({"--help", "-h"}) ? RunMode::Help : RunMode::Version;
        return line;
    }
    // The parser takes the words last first. An option written with = and nothing after it has
    // an empty value, as with an empty word after it.
    std::vector<std::string> words;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        optionsEnd = optionsEnd || arg == "--";
        if (!optionsEnd && arg.size() > 3 && arg.starts_with("--") && arg.back() == '=' &&
            TakesValue(arg.substr(0, arg.size() - 1))) {
            words.push_back(arg.substr(0, arg.size() - 1));
            words.emplace_back();
        } else {
            words.push_back(arg);
        }
    }
    std::reverse(words.begin(), words.end());
    Parser parser;
    try {
        parser.app.parse(words);
    } catch (const CLI::ArgumentMismatch&) {
        // The only option short of its value is the last word.
        error = "option " + args.back() + " needs a value";
        return std::nullopt;
    } catch (const CLI::ParseError& failure) {
        error = failure.what();
        return std::nullopt;
    }
    auto fail = [&](std::string text) {
        error = std::move(text);
        return std::nullopt;
    };
    // What the parser leaves are the options it does not know, and the -- it took.
    for (const std::string& unknown : parser.app.remaining())
        if (unknown != "--") return fail("unknown argument " + unknown);

    // The values in the order they were given.
    CommandLine line;
    std::map<const Option*, std::vector<std::string>> given;
    std::map<const CLI::Option*, std::size_t> taken;
    const Option* modeOption = nullptr;
    for (const CLI::Option* parsed : parser.app.parse_order()) {
        const auto [option, bare] = parser.options.at(parsed);
        const std::string& value = parsed->results().at(taken[parsed]++);
        const std::string name = option->Name();
        if (option->value.empty() && value != "true")
            return fail("option " + name + " takes no value");
        if (!option->value.empty() && value.empty())
            return fail(bare ? "the plot file is an empty text"
                             : "option " + name + " needs a value, not an empty text");
        std::vector<std::string>& values = given[option];
        if (!values.empty())
            return fail(option->bare ? "the plot file is given twice (" + values.front() + " and " +
                                           value + ")"
                                     : "option " + name + " is given twice");
        values.push_back(value);
        if (option->selects) {
            if (modeOption)
                return fail("options " + modeOption->Name() + " and " + name +
                            " cannot be used together");
            modeOption = option;
            line.mode = *option->selects;
        }
        if (!option->take) continue;
        if (std::string wrong = option->take(line, value); !wrong.empty()) return fail(wrong);
    }
    // A mode takes only its own options.
    Modes mode = ModesOf(line.mode);
    if (line.mode == RunMode::Export)
        mode = line.exportFormat == ExportFormat::Png   ? kPngExport
               : line.exportFormat == ExportFormat::Csv ? kValuesExport
               : FormatInfo(line.exportFormat).page     ? kVectorExport
                                                        : kPlotterExport;
    for (const Option& option : Options()) {
        if (!given.contains(&option) || (option.modes & mode)) continue;
        std::string where = modeOption ? modeOption->Name() : "the desktop program";
        if (line.mode == RunMode::Export && (option.modes & kExport))
            where += " " + std::string(FormatInfo(line.exportFormat).name);
        return fail("option " + option.Name() + " is not used with " + where);
    }
    return line;
}

std::string HelpText() {
    return Parser().app.help();
}

} // namespace curvista
