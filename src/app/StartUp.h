#pragma once

#include "data/DataFiles.h"
#include "data/Messages.h"

#include <optional>
#include <string>

namespace curvista {

// The files of a run directory beside the plot file and GRFDEF.PAR.
inline constexpr const char* kConfigFile = "CONFIG.DAT";
inline constexpr const char* kPltFile = "CONFIGW.PLT";
inline constexpr const char* kPolFile = "CONFIGW.POL";

// The start-up reads: CONFIG.DAT, CONFIGW.PLT, then the plot file is made current. A plot file
// given on the command line replaces the one CONFIG.DAT names. Throws DataFileError.
void ReadStartUpFiles(DataFiles& data, Messages& messages,
                      const std::optional<std::string>& plotFileOverride);

// Makes paths.plotFileName the current plot file: scans it, reads the run directory's
// GRFDEF.PAR, and reads CONFIGW.POL again when a figure carries the polar marker.
void OpenPlotFile(DataFiles& data, Messages& messages);

} // namespace curvista
