// Reads the input with ReadConfig.
#include "FuzzSupport.h"
#include "data/Config.h"

// Hands the input to ReadConfig as an in-memory file; DataFileError is an accepted refusal, other
// exceptions escape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvista;
    MemoryFile file(data, size);
    Paths settings;
    try {
        ReadConfig(file.path(), settings);
    } catch (const DataFileError&) {
    }
    return 0;
}
