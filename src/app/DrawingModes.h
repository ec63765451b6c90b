#pragma once

#include "app/CommandLine.h"

namespace curvista {

// Runs a mode that draws (the desktop program, --export or --print-all) on the parsed command
// line with its paths made absolute, in the run directory, and returns the exit status;
// programName is the name the program was started by. Only these modes start Qt: --list, --help and
// --version need no display, and --export and --print-all draw on Qt's offscreen platform.
int RunDrawingModes(const CommandLine& options, const char* programName);

} // namespace curvista
