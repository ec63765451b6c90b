#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "app/StderrMessages.h"
#include "data/Errors.h"

#include <cstdio>
#include <filesystem>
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

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "curvista: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (line->mode == RunMode::Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (line->mode == RunMode::Version) {
        std::puts("curvista 1.0");
        return 0;
    }
    // A plot file named on the command line is where the user's shell sees it.
    std::optional<std::string> plotFile = line->plotFile;
    if (plotFile) plotFile = std::filesystem::absolute(*plotFile).string();
    if (line->workDir) {
        std::error_code ec;
        std::filesystem::current_path(*line->workDir, ec);
        if (ec) {
            std::fprintf(stderr, "curvista: cannot work in %s: %s\n", line->workDir->c_str(),
                         ec.message().c_str());
            return 2;
        }
    }
    StderrMessages messages;
    DataFiles data;
    try {
        ReadStartUpFiles(data, messages, plotFile);
    } catch (const DataFileError& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    PrintDirectory(data.directory);
    return 0;
}
