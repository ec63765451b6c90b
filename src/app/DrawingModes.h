#pragma once

#include "app/CommandLine.h"

namespace curvista {

// The modes that draw (the desktop program, --export and --print-all) are the part of the
// program that needs Qt: a module of their own, loaded only when one of them runs, so that
// --list, --help and --version start without loading any of Qt. The entry takes the parsed
// command line with its paths made absolute, in the run directory, and returns the exit status.
using DrawingModesEntry = int (*)(const CommandLine& options, int argc, char** argv);
inline constexpr const char* kDrawingModesEntry = "curvista_run_drawing_modes";
inline constexpr const char* kDrawingModesModule = "libcurvista-gui.so";

} // namespace curvista
