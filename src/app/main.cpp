#include "app/CommandLine.h"
#include "app/DrawingModes.h"
#include "app/StartUp.h"
#include "app/StderrMessages.h"
#include "data/Errors.h"
#include "data/Version.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using namespace curvista;

namespace {

void PrintDirectory(const PlotDirectory& d) {
    std::string out;
    for (int f = 1; f <= d.figCount; ++f) {
        out += std::to_string(f) + '\t' + std::to_string(d.figIsDummy[f]) + '\t' +
               std::to_string(d.figIsPolar[f]) + '\t' + std::to_string(d.figFileLines[f]) + '\t' +
               std::to_string(d.figMaxPoints[f]) + '\t' + d.figCaption[f] + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int Run(int argc, char** argv) {
    std::string error;
    const auto line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        ShowError("curvista: " + error);
        ShowError("Try 'curvista --help' for more information.");
        return 2;
    }
    if (line->mode == RunMode::Help) {
        const std::string help = HelpText();
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    }
    if (line->mode == RunMode::Version) {
        std::puts("curvista " CURVISTA_VERSION);
        return 0;
    }
    // A plot file or output directory named on the command line is where the user's shell
    // sees it (as given, when the working directory has no name any more).
    const auto fromHere = [](const std::string& path) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        return ec ? path : absolute.string();
    };
    CommandLine options = *line;
    if (options.plotFile) options.plotFile = fromHere(*options.plotFile);
    if (options.outputDir) {
        options.outputDir = fromHere(*options.outputDir);
        std::error_code ec;
        std::filesystem::create_directories(*options.outputDir, ec);
        if (ec) {
            ShowError("curvista: cannot make the output directory " + *options.outputDir + ": " +
                      ec.message());
            return 2;
        }
    }
    if (options.workDir) {
        std::error_code ec;
        std::filesystem::current_path(*options.workDir, ec);
        if (ec) {
            ShowError("curvista: cannot work in " + *options.workDir + ": " + ec.message());
            return 2;
        }
    }
    if (options.mode != RunMode::List) return RunDrawingModes(options, argc, argv);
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

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        ShowError(std::string("curvista: unexpected failure: ") + failure.what());
    } catch (...) {
        ShowError("curvista: unexpected failure");
    }
    return 1;
}
