#pragma once

#include "data/DisplaySettings.h"
#include "ui/SettingsDialog.h"

namespace curvista {

// The x-y settings dialog: the title show values on screen and paper, the tick sides, the
// container box, the symbol skipping, the font name of every printed text and the printer
// font sizes of CONFIGW.PLT. OK stores the controls into settings, in memory only.
class PlotSettingsDialog : public SettingsDialog {
    Q_OBJECT

public:
    explicit PlotSettingsDialog(PltSettings& settings, QWidget* parent = nullptr);
};

} // namespace curvista
