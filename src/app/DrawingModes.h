#pragma once

#include "app/CommandLine.h"

namespace curvista {

// Runs a mode that draws (the desktop program, --export or --print-all) on the parsed command
// line with its paths made absolute, in the run directory, and returns the exit status. Only
// these modes start Qt: --list, --help and --version need no display.
int RunDrawingModes(const CommandLine& options, int argc, char** argv);

} // namespace curvista
