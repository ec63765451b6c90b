// Reads the input with ReadPolSettings.
#include "FuzzSupport.h"
#include "data/DisplaySettings.h"

// Passes the input to ReadPolSettings by path; a DataFileError is an accepted outcome, while any
// other exception ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvista;
    MemoryFile file(data, size);
    PolSettings settings;
    try {
        ReadPolSettings(file.path(), settings);
    } catch (const DataFileError&) {
    }
    return 0;
}
