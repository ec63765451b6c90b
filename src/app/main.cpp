#include "app/CommandLine.h"
#include "app/DrawingModes.h"
#include "app/StandardStreams.h"
#include "app/StartUp.h"
#include "app/StderrMessages.h"
#include "data/DisplayText.h"
#include "data/Errors.h"
#include "data/Version.h"
#include "render/TextCodec.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using namespace curvista;

namespace {

// A caption as one field of its line, in UTF-8 whatever the plot file's encoding: control
// characters, a tab among them, are shown escaped as in messages, so every figure stays one
// line of six fields.
std::string CaptionField(const std::string& caption) {
    std::string field;
    for (const char c : DisplayText(ToQString(caption).toStdString()))
        field += c == '\t' ? std::string("\\x09") : std::string(1, c);
    return field;
}

void PrintDirectory(const PlotDirectory& d) {
    std::string out;
    for (int f = 1; f <= d.figCount; ++f) {
        out += std::to_string(f) + '\t' + std::to_string(d.figIsDummy[f]) + '\t' +
               std::to_string(d.figIsPolar[f]) + '\t' + std::to_string(d.figFileLines[f]) + '\t' +
               std::to_string(d.figMaxPoints[f]) + '\t' + CaptionField(d.figCaption[f]) + '\n';
    }
    WriteStandardOutput(out);
}

int Run(int argc, char** argv) {
    // A program started without even its name has no arguments either.
    const char* program = argc > 0 ? argv[0] : "curvista";
    std::string error;
    const auto line =
        ParseCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc), error);
    if (!line) {
        ShowError("curvista: " + error);
        ShowError("Try 'curvista --help' for more information.");
        return 2;
    }
    if (line->mode == RunMode::Help) {
        WriteStandardOutput(HelpText());
        return 0;
    }
    if (line->mode == RunMode::Version) {
        WriteStandardOutput("curvista " CURVISTA_VERSION "\n");
        return 0;
    }
    // A plot file, compared file or output directory named on the command line is where the
    // user's shell sees it (as given, when the working directory has no name any more).
    const auto fromHere = [](const std::string& path) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        return ec ? path : absolute.string();
    };
    CommandLine options = *line;
    if (options.plotFile) options.plotFile = fromHere(*options.plotFile);
    if (options.compareFile) options.compareFile = fromHere(*options.compareFile);
    if (options.outputDir) {
        options.outputDir = fromHere(*options.outputDir);
        std::error_code ec;
        std::filesystem::create_directories(*options.outputDir, ec);
        if (ec) {
            ShowError("curvista: cannot make the output directory " + *options.outputDir + ": " +
                      ec.message());
            return 1;
        }
    }
    // A plot file in a run directory of its own (a CONFIG.DAT beside it) is read there,
    // wherever the program was started (a file manager starts it in the home directory); one
    // without is read in the working directory's run, as the results of a run kept in a
    // folder of their own are.
    if (options.plotFile && !options.workDir) {
        const std::filesystem::path own = std::filesystem::path(*options.plotFile).parent_path();
        std::error_code ec;
        if (std::filesystem::exists(own / kConfigFile, ec)) options.workDir = own.string();
    }
    if (options.workDir) {
        std::error_code ec;
        std::filesystem::current_path(*options.workDir, ec);
        if (ec) {
            ShowError("curvista: cannot work in " + *options.workDir + ": " + ec.message());
            return 1;
        }
    }
    if (options.mode != RunMode::List) return RunDrawingModes(options, program);
    StderrMessages messages;
    try {
        const auto data = std::make_unique<DataFiles>();
        ReadStartUpFiles(*data, messages, options.plotFile);
        PrintDirectory(data->directory);
        return 0;
    } catch (const DataFileError& failure) {
        ShowError(failure.what());
        return 1;
    }
}

} // namespace

// The exit status: 0 done, 1 what a file, its data or the system refused, 2 a bad command line
// (and a desktop program without a display to open).
int main(int argc, char** argv) {
    KeepStandardDescriptors();
    // A write past the file size limit fails with EFBIG and is reported like any failed write
    // (the old file stays, no temporary file is left), instead of ending the program unheard.
    std::signal(SIGXFSZ, SIG_IGN);
    int status = 1;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& failure) {
        ShowError(std::string("curvista: unexpected failure: ") + failure.what());
    } catch (...) {
        ShowError("curvista: unexpected failure");
    }
    if (!CloseStandardOutput() && status == 0) status = 1;
    return status;
}
