/*
 * Fills a DataFiles in order of need: the configuration names the plot file, whose scan yields the
 * figure count and polar flag for later reads.
 */
#include "app/StartUp.h"

namespace curvista {

void ReadStartUpFiles(DataFiles& data, Messages& messages,
                      const std::optional<std::string>& plotFileOverride) {
    ReadConfig(kConfigFile, data.paths);
    ReadPltSettings(kPltFile, data.plt);
    // Must follow ReadConfig, so that the override has the last word.
    if (plotFileOverride) data.paths.plotFileName = *plotFileOverride;
    OpenPlotFile(data, messages);
}

void OpenPlotFile(DataFiles& data, Messages& messages) {
    ScanPlotFile(data.paths.plotFileName, data.directory);
    int blocks = 0;
    ReadGraphicsDefaults(GraphicsDefaultsPath(data.paths.runDir), data.directory.figCount,
                         data.defaults, messages, blocks);
    if (data.directory.anyPolar == 1) ReadPolSettings(kPolFile, data.pol);
}

} // namespace curvista
