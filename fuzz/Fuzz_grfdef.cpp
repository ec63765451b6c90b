// Reads the input as GRFDEF.PAR for a plot file of three figures.
#include "FuzzSupport.h"
#include "data/GraphicsDefaults.h"

// Feeds the input to ReadGraphicsDefaults through the path of a MemoryFile. A DataFileError is an
// ordinary result; after an accepted input, a grfLineType above 5 on any figure's line traps,
// which the fuzzer reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curvista;
    MemoryFile file(data, size);
    GraphicsDefaults defaults;
    QuietMessages messages;
    int count = 0;
    try {
        ReadGraphicsDefaults(file.path(), 3, defaults, messages, count);
    } catch (const DataFileError&) {
        return 0;
    }
    for (int f = 1; f <= defaults.figures.size(); ++f)
        for (int l = 1; l <= defaults.grfMaxLines; ++l)
            if (defaults.Line(l, f).grfLineType > 5) __builtin_trap();
    return 0;
}
