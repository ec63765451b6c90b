#pragma once

#include <string>

namespace curvista {

// Gives each standard descriptor the program was started without (0, 1, 2) /dev/null opened the
// other way round: input for writing, output and error for reading. No file the program opens
// then takes its number, so no message or listing lands in an output, and a write to the
// standard output still fails as on the closed descriptor.
void KeepStandardDescriptors();

// Writes text to standard output; a failure is kept for CloseStandardOutput.
void WriteStandardOutput(const std::string& text);

// Closes standard output at the end of every run, as the last write a program does: returns
// false, after "Cannot write standard output: REASON." on stderr, when anything meant for it
// did not get there (a full disk, a closed descriptor, a file size limit, a failed close).
bool CloseStandardOutput();

} // namespace curvista
