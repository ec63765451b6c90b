/*
 * Picks the plot file name and one run directory out of fixed lines of the configuration file, and
 * joins that directory with the name of the graphics defaults file.
 */
#include "data/Config.h"

#include "data/LayoutCursor.h"

#include <filesystem>
#include <vector>

namespace curvista {

void ReadConfig(const std::string& path, Paths& paths) {
    // Filled in place of the caller's object, so a read that fails halfway leaves paths as it was.
    Paths read;
    ReadLayoutFile(path, [&](LayoutCursor& c) {
        std::string unused;
        c.Line(14).ReadText(unused);
        c.Line(16).ReadText(unused);
        c.Line(18).ReadText(read.plotFileName);
        c.Line(20).ReadText(unused);
        c.Line(22).ReadText(unused);
        c.Line(24).ReadText(unused);
        TextReader& r = c.Line(27);
        const std::int64_t countLine = r.LineNumber();
        const int n = r.ReadCount("number of directories");
        const int k = r.ReadInteger();
        std::vector<std::string> directories;
        for (int i = 1; i <= n; ++i)
            c.Line(28 + i).ReadText(directories.emplace_back());
        if (k < 1 || k > n)
            throw ReadError(ErrorCode::SubscriptOutOfRange, path, countLine,
                            "run directory number " + std::to_string(k) + " is not one of the " +
                                std::to_string(n) + " directories listed");
        read.runDir = directories[k - 1];
    });
    paths = std::move(read);
}

std::string GraphicsDefaultsPath(const std::string& runDir) {
    if (runDir.empty()) return "GRFDEF.PAR";
    return (std::filesystem::path(runDir) / "GRFDEF.PAR").string();
}

} // namespace curvista
