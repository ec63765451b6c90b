#pragma once

#include "data/Errors.h"
#include <string>

namespace curvista {

// Where the data are: the current plot file and the run directory of GRFDEF.PAR.
struct Paths {
    std::string plotFileName;
    std::string runDir;
};

// Reads CONFIG.DAT: the plot file and the run directory chosen from its directory table.
// Failures, a run directory number outside the table included, throw DataFileError naming it.
void ReadConfig(const std::string& path, Paths& paths);

// runDir joined with "GRFDEF.PAR" by the platform's separator.
std::string GraphicsDefaultsPath(const std::string& runDir);

} // namespace curvista
