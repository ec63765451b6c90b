// Reads the input with ReadPltSettings.
#include "FuzzSupport.h"
#include "data/DisplaySettings.h"

// Passes the input to ReadPltSettings by path; a DataFileError counts as a normal end, so only
// crashes and other exceptions surface.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvista;
    MemoryFile file(data, size);
    PltSettings settings;
    try {
        ReadPltSettings(file.path(), settings);
    } catch (const DataFileError&) {
    }
    return 0;
}
